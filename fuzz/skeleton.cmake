add_project_fuzzer(fuzz_skeleton SOURCES ${CMAKE_CURRENT_LIST_DIR}/skeleton/SkeletonFuzzer.cpp LIBS engine)
