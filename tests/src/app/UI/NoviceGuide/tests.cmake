add_project_test(app_ui_novice_guide_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GuideLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NoviceMainNodeTest.cpp
  LIBS client battle_scenes_test_support)
add_dependencies(app_ui_novice_guide_tests generated_resources)

add_project_test(app_ui_plaza_guide_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PlazaGuideLayerTest.cpp
  LIBS client)
add_dependencies(app_ui_plaza_guide_tests generated_resources)
