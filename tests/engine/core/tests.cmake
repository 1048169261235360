add_project_test(engine_core_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SmokeTest.cpp
  LIBS engine)
