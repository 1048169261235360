add_project_test(app_gamemanager_monstor_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MonstorDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogicTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PathLogicTest.cpp
  LIBS client_battle)

add_project_test(app_gamemanager_monstor_actor_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MonstorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MonstorMgrTest.cpp
  LIBS client_battle)
