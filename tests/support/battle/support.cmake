# The headless battle harness: the client's battle side against the in-process test server.
add_library(battle_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/BattleHarness.cpp)
target_link_libraries(battle_test_support PUBLIC testserver_fixture test_support client)
project_warnings(battle_test_support)
