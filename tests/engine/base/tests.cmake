add_project_test(engine_base_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ErrorBoundaryTest.cpp)
