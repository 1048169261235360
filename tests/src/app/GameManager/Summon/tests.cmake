add_project_test(app_gamemanager_summon_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SummonTest.cpp
  LIBS client)
