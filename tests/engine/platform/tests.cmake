add_project_test(engine_platform_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SafePathTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileUtilsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UserDefaultTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RandomTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OperatingSystemTest.cpp
  LIBS engine)
