target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/IPop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopMgr.cpp)
