add_project_test(app_gamemanager_monstor_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MonstorDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogicTest.cpp
  LIBS client)
