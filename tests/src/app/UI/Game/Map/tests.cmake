add_project_test(app_map_view_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../../../GameManager/Map/MapFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MapNodeTest.cpp
  LIBS client_battle)
