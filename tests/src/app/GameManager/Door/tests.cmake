add_project_test(app_gamemanager_door_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DoorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../SceneServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../LoginManager/FakeGameServer.cpp
  LIBS client_battle)
