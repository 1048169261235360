add_project_test(app_audiomgr_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AudioMgrTest.cpp
  LIBS client)
