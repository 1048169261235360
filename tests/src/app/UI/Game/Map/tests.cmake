add_project_test(app_map_view_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../../../GameManager/Map/MapFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MapNodeTest.cpp
  LIBS client)
