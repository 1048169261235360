add_project_fuzzer(fuzz_update_manifest SOURCES ${CMAKE_CURRENT_LIST_DIR}/update_manifest/ManifestFuzzer.cpp
  LIBS client)
