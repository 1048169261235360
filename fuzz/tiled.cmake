add_project_fuzzer(fuzz_tmx SOURCES ${CMAKE_CURRENT_LIST_DIR}/tiled/TmxFuzzer.cpp LIBS engine)
