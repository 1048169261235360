add_project_fuzzer(fuzz_plaza_features
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/plaza_features/PlazaFeaturesFuzz.cpp
  LIBS client)
