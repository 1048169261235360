add_project_test(app_ui_mynode_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MyNodeTest.cpp
  LIBS client)
