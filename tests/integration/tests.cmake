# The whole client against the test server program: start, update, login, lobby, reconnect.
# The registry starts once per process, so the run has a program of its own and each case
# runs in a process of its own (as CTest runs them).
add_project_test(integration_client_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ClientStartToLobbyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlayToBattleTest.cpp
  LIBS testserver_fixture client)
