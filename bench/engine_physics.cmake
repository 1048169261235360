add_project_bench(bench_engine_physics
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_physics/PhysicsWorldBench.cpp
  LIBS engine box2d::box2d)
