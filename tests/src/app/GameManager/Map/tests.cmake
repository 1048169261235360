add_project_test(app_map_gps_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GpsDataFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MapGpsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameMapDataTest.cpp
  LIBS client_battle)

add_project_test(app_map_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MapFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GpsGeneratorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MapMgrTest.cpp
  LIBS client_battle)
