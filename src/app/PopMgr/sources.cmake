target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/IPop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopMgr.cpp)
