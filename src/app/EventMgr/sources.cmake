target_sources(client_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EventValue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventArgs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MyEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomEvent.cpp)
