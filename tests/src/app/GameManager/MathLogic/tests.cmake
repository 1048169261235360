add_project_test(app_gamemanager_mathlogic_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MathLogicTest.cpp
  LIBS client_battle)
