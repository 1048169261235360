add_project_test(engine_skeleton_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ArmatureTest.cpp
  LIBS engine)
