add_project_test(app_gamemanager_actor_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/IActorTest.cpp
  LIBS client_battle)
