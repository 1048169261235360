add_project_test(app_gamemanager_role_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RoleDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RoleTest.cpp
  LIBS client)
