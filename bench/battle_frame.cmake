add_project_bench(bench_battle_frame
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/battle_frame/BattleFrameBench.cpp
  LIBS client box2d::box2d)
add_dependencies(bench_battle_frame generated_resources)
