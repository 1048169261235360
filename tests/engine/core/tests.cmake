add_project_test(engine_core_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ActionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ApplicationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DirectorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NodeTreeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SchedulerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TransformTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VisitTest.cpp
  LIBS engine)

# The game entry end to end: a headless run of a few fixed frames ends cleanly, and a bad
# argument is refused with a non-zero exit code.
add_test(NAME game_headless_frames
  COMMAND $<TARGET_FILE:game> --headless --frames 3 --fixed-dt 0.015625)
set_tests_properties(game_headless_frames PROPERTIES
  PASS_REGULAR_EXPRESSION "game: ended after 3 frames")
add_test(NAME game_bad_argument COMMAND $<TARGET_FILE:game> --frames ten)
set_tests_properties(game_bad_argument PROPERTIES WILL_FAIL TRUE)
