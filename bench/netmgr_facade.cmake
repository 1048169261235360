add_project_bench(bench_netmgr_facade
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/netmgr_facade/FacadeBench.cpp
  LIBS client)
