add_project_test(app_gamemanager_summon_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SummonTest.cpp
  LIBS client_battle)
