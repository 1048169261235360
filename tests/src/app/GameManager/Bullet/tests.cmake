add_project_test(app_gamemanager_bullet_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BulletPatternTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BulletHitTest.cpp
  LIBS client)
