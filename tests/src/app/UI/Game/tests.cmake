add_project_test(app_ui_game_trans_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TransLayerTest.cpp
  LIBS client_battle)
add_dependencies(app_ui_game_trans_tests generated_resources)

add_project_test(app_ui_game_pause_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PauseGameNodeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../GameManager/SceneServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../LoginManager/FakeGameServer.cpp
  LIBS battle_scenes_test_support)
add_dependencies(app_ui_game_pause_tests generated_resources)

add_project_test(app_ui_game_settlement_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SettlementNodeTest.cpp
  LIBS battle_scenes_test_support)
add_dependencies(app_ui_game_settlement_tests generated_resources)

add_project_test(app_battle_view_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../../GameManager/Map/MapFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BattleViewFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContactForwardingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GateNodeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BulletDoorDropTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BattleViewLookTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EffectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SightSummonViewTest.cpp
  LIBS client_battle)
add_dependencies(app_battle_view_tests generated_resources)

# The pop-up as the battle manager registers it, in a battle against the test server.
add_project_test(app_ui_game_pause_battle_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PauseInBattleTest.cpp
  LIBS battle_test_support)
add_dependencies(app_ui_game_pause_battle_tests generated_resources)
