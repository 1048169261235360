add_project_test(app_gamemanager_actor_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/IActorTest.cpp
  LIBS client)
