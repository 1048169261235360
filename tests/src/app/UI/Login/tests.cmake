add_project_test(app_login_screen_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../../LoginManager/FakeGameServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoginLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoginScreensLookTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoginScreensTest.cpp
  LIBS client)
