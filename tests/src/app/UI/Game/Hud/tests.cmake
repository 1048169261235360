add_project_test(app_ui_hud_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HudBuffsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HudButtonsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HudGuideTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UILayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../../GameManager/SceneServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../../LoginManager/FakeGameServer.cpp
  LIBS battle_scenes_test_support)
add_dependencies(app_ui_hud_tests generated_resources)
