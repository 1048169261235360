add_project_test(app_gamemanager_gate_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MonstorWaveTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyCameraTest.cpp
  LIBS client_battle)

# The gate in a whole battle against the in-process test server.
add_project_test(app_gamemanager_gate_battle_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GateTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BattleFlowTest.cpp
  LIBS battle_test_support)
