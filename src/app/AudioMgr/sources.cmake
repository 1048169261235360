target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AudioData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioMgr.cpp)
