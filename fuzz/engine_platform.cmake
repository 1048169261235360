add_project_fuzzer(fuzz_user_default SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/UserDefaultFuzzer.cpp LIBS engine)
add_project_fuzzer(fuzz_safe_path SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/SafePathFuzzer.cpp LIBS engine)
