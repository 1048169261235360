add_project_test(app_resmgr_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ResMgrTest.cpp
  LIBS client)
