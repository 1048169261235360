add_project_test(app_ui_skill_node_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SegmentCastTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkillPreviewNodesTest.cpp
  LIBS client_battle)
add_dependencies(app_ui_skill_node_tests generated_resources)
