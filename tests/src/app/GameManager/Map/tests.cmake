add_project_test(app_map_gps_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GpsDataFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MapGpsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameMapDataTest.cpp
  LIBS client)

add_project_test(app_map_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MapFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GpsGeneratorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MapMgrTest.cpp
  LIBS client)
