target_sources(native PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MsgLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MsgEncoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MsgDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MsgCodec.cpp)
target_link_libraries(native PUBLIC nlohmann_json::nlohmann_json)
