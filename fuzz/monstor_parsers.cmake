add_project_fuzzer(fuzz_monstor_parsers SOURCES ${CMAKE_CURRENT_LIST_DIR}/monstor_parsers/MonstorParsersFuzz.cpp
  LIBS client)
