add_project_test(app_popmgr_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PopMgrTest.cpp
  LIBS client)
