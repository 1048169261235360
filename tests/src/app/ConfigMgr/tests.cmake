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

# The shipped tables are what make_tables.py writes (none is edited by hand).
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME config_tables_generated_up_to_date
    COMMAND ${CMAKE_COMMAND}
      -DPYTHON=${Python3_EXECUTABLE}
      -DDATA_DIR=${PROJECT_SRC_DIR}/app/ConfigMgr/DataConfig
      -DOUT_DIR=${CMAKE_CURRENT_BINARY_DIR}/config_tables_check
      -P ${CMAKE_CURRENT_LIST_DIR}/CheckShippedTables.cmake)
endif()
