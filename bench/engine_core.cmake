add_project_bench(bench_engine_core
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_core/EngineCoreBench.cpp
  LIBS engine)
