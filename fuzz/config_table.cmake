add_project_fuzzer(fuzz_config_table
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_table/ConfigTableFuzz.cpp
  LIBS client)
