add_project_bench(bench_native_crypto SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/Md5Bench.cpp LIBS native)
