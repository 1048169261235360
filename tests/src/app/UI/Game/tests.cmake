add_project_test(app_battle_view_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../../GameManager/Map/MapFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BattleViewFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContactForwardingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GateNodeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BulletDoorDropTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BattleViewLookTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EffectTest.cpp
  LIBS client)
add_dependencies(app_battle_view_tests generated_resources)
