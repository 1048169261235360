add_project_test(app_registry_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FramePhasesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameMainTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GlobalMgrTest.cpp
  LIBS client)

add_project_test(app_game_start_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GlobalMgrStartTest.cpp
  LIBS client)
