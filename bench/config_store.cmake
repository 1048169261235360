add_project_bench(bench_config_store
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_store/ConfigStoreBench.cpp
  LIBS client)
