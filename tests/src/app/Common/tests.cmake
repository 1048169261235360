add_project_test(app_common_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/UIUTILTest.cpp
  LIBS client)
