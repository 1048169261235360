add_project_fuzzer(fuzz_proto_module SOURCES ${CMAKE_CURRENT_LIST_DIR}/proto_module/ProtoModuleFuzzer.cpp LIBS client)
