add_project_test(app_registry_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EntryFlagsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FramePhasesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameMainTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GlobalMgrTest.cpp
  LIBS client)

add_project_test(app_game_start_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GlobalMgrStartTest.cpp
  LIBS client)
add_test(NAME game_help COMMAND $<TARGET_FILE:game> --help)
set_tests_properties(game_help PROPERTIES
  PASS_REGULAR_EXPRESSION "--screenshot-at N:FILE.*--settings FILE.*SERVER_HOST")
# Scripted input and screenshots during a headless run.
add_test(NAME game_scripted_run
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:game> -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/scripted-run
    -P ${CMAKE_CURRENT_LIST_DIR}/ScriptedRunCheck.cmake)
set_tests_properties(game_scripted_run PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config")
