add_library(bench_chapter8_battle OBJECT ${CMAKE_CURRENT_LIST_DIR}/battle_frame/Chapter8Battle.cpp)
target_link_libraries(bench_chapter8_battle PUBLIC client box2d::box2d)
project_warnings(bench_chapter8_battle)

add_project_bench(bench_battle_frame
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/battle_frame/BattleFrameBench.cpp
  LIBS bench_chapter8_battle client box2d::box2d)

# Peak memory is a whole process's: the benchmark runs the probe once per figure.
add_executable(battle_memory_probe ${CMAKE_CURRENT_LIST_DIR}/battle_frame/MemoryProbe.cpp)
target_link_libraries(battle_memory_probe PRIVATE build_tree_data bench_chapter8_battle client box2d::box2d)
project_warnings(battle_memory_probe)
add_project_bench(bench_battle_memory
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/battle_frame/BattleMemoryBench.cpp)
target_compile_definitions(bench_battle_memory PRIVATE
  BATTLE_MEMORY_PROBE="$<TARGET_FILE:battle_memory_probe>")
add_dependencies(bench_battle_memory battle_memory_probe)
add_dependencies(bench_battle_frame generated_resources)
add_dependencies(battle_memory_probe generated_resources)
