add_project_fuzzer(fuzz_engine_ui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_ui/LayoutFuzz.cpp
  LIBS engine)
