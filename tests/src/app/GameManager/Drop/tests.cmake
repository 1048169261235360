add_project_test(app_gamemanager_drop_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DropTest.cpp
  LIBS client_battle)
