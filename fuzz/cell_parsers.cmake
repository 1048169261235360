add_project_fuzzer(fuzz_cell_parsers SOURCES ${CMAKE_CURRENT_LIST_DIR}/cell_parsers/CellParsersFuzz.cpp LIBS client)
