add_project_bench(bench_native_codec
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/native_codec/CodecBench.cpp
  LIBS native)
