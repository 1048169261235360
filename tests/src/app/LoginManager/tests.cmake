add_project_test(app_login_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FakeGameServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoginMsgProxyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoginProxyTest.cpp
  LIBS client)
