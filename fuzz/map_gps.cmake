add_project_fuzzer(fuzz_map_gps SOURCES ${CMAKE_CURRENT_LIST_DIR}/map_gps/GpsDataFileFuzzer.cpp LIBS client)
