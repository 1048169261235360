add_project_fuzzer(fuzz_testserver_dispatch
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/testserver/DispatchFuzz.cpp
  LIBS testserver_lib)
