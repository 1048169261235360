add_project_test(app_novice_guide_data_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/NoviceGuideDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NoviceGuideMgrTest.cpp
  LIBS client)
