add_project_bench(bench_map_open
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/map_open/MapOpenBench.cpp
  LIBS client)
