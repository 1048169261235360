add_project_test(app_gamemanager_drop_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DropTest.cpp
  LIBS client)
