add_project_fuzzer(fuzz_framing
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/net/FramingFuzzer.cpp
  LIBS native)
