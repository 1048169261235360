add_project_test(app_gamemanager_weapon_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/WeaponTest.cpp
  LIBS client_battle)
