add_project_test(testserver_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ServerHarness.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameServerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoginFlowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlayerStoreTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ServerOptionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebServerTest.cpp
  LIBS testserver_lib)
