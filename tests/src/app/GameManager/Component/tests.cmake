add_project_test(app_gamemanager_component_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ComponentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IPropTest.cpp
  LIBS client_battle)
