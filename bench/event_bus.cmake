add_project_bench(bench_event_bus SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventBusBench.cpp LIBS client)
