add_project_fuzzer(fuzz_protected_storage SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/ProtectedStorageFuzzer.cpp
  LIBS native)
