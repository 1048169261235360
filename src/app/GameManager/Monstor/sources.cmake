target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MonstorServerDataProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonstorShareData.cpp)
