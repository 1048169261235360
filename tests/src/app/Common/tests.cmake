add_project_test(app_common_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/UIUTILTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WidgetHelpersTest.cpp
  LIBS client)
