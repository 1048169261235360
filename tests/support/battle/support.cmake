# The battle's scenes without the client's scene manager or lobby (no features, no SDL backend).
add_library(battle_scenes_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/BattleScenes.cpp)
target_link_libraries(battle_scenes_test_support PUBLIC test_support client_battle)
project_warnings(battle_scenes_test_support)

# The headless battle harness: the client's battle side against the in-process test server.
add_library(battle_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/BattleHarness.cpp)
target_link_libraries(battle_test_support PUBLIC testserver_fixture battle_scenes_test_support)
project_warnings(battle_test_support)

# The same harness under the client's scene manager and lobby.
add_library(lobby_battle_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/LobbyBattleHarness.cpp)
target_link_libraries(lobby_battle_test_support PUBLIC battle_test_support client)
project_warnings(lobby_battle_test_support)
