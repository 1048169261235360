add_project_test(app_headmgr_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HeadMgrTest.cpp
  LIBS client)
