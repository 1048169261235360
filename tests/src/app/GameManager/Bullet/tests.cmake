add_project_test(app_gamemanager_bullet_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BulletPatternTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BulletHitTest.cpp
  LIBS client_battle)
