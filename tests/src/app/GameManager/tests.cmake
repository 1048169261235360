add_project_test(app_gamemanager_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/IGameMgrTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IScriptTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameCacheDataTest.cpp
  LIBS client_battle)

add_project_test(app_battle_data_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SceneServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../LoginManager/FakeGameServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameDataModelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameNetProxyTest.cpp
  LIBS client_battle)

add_project_test(app_gamemanager_damage_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/IDamageTest.cpp
  LIBS client_battle)

add_project_test(app_gamemanager_battle_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BattleContextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BattleObjectsTest.cpp
  LIBS client_battle)

# The battle manager and the settlement against the in-process test server.
add_project_test(app_gamemanager_flow_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GameMgrFlowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Settlement/SettlementTest.cpp
  LIBS battle_test_support)

# Whole battles from the lobby to the settlement and back, against the in-process test server:
# the return to the lobby scene, a battle resumed at the end of a login and the lobby's chapter
# model are the lobby's, so these link the client.
add_project_test(app_end_to_end_battle_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EndToEndBattleTest.cpp
  LIBS lobby_battle_test_support)
# The heroes' and monsters' contact boxes are in the drawn skeletons.
add_dependencies(app_end_to_end_battle_tests generated_resources)
