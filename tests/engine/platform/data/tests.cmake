add_project_test(engine_platform_data_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DataFolderTest.cpp
  LIBS engine)
