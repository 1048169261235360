add_project_test(app_actor_view_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RoleNodeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MonstorNodeTest.cpp
  LIBS client_battle)

add_project_test(app_actor_view_look_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RoleNodeLookTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MonstorNodeLookTest.cpp
  LIBS client_battle)
add_dependencies(app_actor_view_look_tests generated_resources)
