add_project_bench(bench_engine_render
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_render/RenderBench.cpp
  LIBS engine)
