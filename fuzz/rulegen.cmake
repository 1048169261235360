add_project_fuzzer(fuzz_rulegen SOURCES ${CMAKE_CURRENT_LIST_DIR}/rulegen/RuleGenFuzzer.cpp LIBS rulegen_lib)
