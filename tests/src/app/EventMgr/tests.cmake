add_project_test(app_eventmgr_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EventMgrTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventArgsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyEventTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CustomEventTest.cpp
  LIBS client)
