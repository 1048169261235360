add_project_fuzzer(fuzz_codec
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/codec/CodecFuzzer.cpp
  LIBS native)
