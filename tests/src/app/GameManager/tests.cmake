add_project_test(app_gamemanager_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/IGameMgrTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IScriptTest.cpp
  LIBS client)

add_project_test(app_gamemanager_damage_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/IDamageTest.cpp
  LIBS client)
