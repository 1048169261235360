add_project_test(app_ui_game_trans_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TransLayerTest.cpp
  LIBS client)
add_dependencies(app_ui_game_trans_tests generated_resources)
