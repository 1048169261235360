add_project_test(app_gamemanager_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/IGameMgrTest.cpp
  LIBS client)
