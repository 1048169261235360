target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Common.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIUTIL.cpp)
