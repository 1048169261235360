add_project_test(app_gamemanager_role_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RoleDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RoleTest.cpp
  LIBS client_battle)
