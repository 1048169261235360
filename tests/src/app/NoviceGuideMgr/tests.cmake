add_project_test(app_novice_guide_data_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/NoviceGuideDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NoviceGuideMgrTest.cpp
  LIBS client)

# The live answers against a battle's real pop-ups.
add_project_test(app_novice_guide_live_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/NoviceGuideLiveContextTest.cpp
  LIBS battle_scenes_test_support client)
add_dependencies(app_novice_guide_live_tests generated_resources)
