add_project_test(config_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/StartupConfigTest.cpp
  LIBS client)
