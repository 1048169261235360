target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Common.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIUTIL.cpp)
