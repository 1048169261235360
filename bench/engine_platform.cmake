add_project_bench(bench_engine_platform SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/FileUtilsBench.cpp LIBS engine)
