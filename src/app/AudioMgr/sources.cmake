target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AudioData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioMgr.cpp)
