add_project_test(app_gamemanager_monstor_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MonstorDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogicTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PathLogicTest.cpp
  LIBS client)

add_project_test(app_gamemanager_monstor_actor_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MonstorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MonstorMgrTest.cpp
  LIBS client)
