add_project_test(config_mgr_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BattleTablesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CellParsersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConfigTableLoaderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConfigMgrTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConfigSchemaTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShippedTablesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableFormulaTest.cpp
  LIBS client)
