add_project_test(app_gamemanager_star_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/StarRuleTest.cpp
  LIBS client_battle)
