add_project_test(app_gamemanager_pool_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ObjPoolTest.cpp
  LIBS client_battle)
