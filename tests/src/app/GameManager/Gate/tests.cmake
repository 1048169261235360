add_project_test(app_gamemanager_gate_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MonstorWaveTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyCameraTest.cpp
  LIBS client_battle)
