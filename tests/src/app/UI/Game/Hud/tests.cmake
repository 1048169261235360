add_project_test(app_ui_hud_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HudBuffsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HudButtonsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UILayerTest.cpp
  LIBS client_battle)
add_dependencies(app_ui_hud_tests generated_resources)
