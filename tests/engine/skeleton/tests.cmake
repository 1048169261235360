add_project_test(engine_skeleton_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ArmatureTest.cpp
  LIBS engine)

# Armatures drawn with the software renderer, the generated hero among them.
add_project_test(engine_skeleton_render_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ArmatureRenderTest.cpp
  LIBS engine)
target_compile_definitions(engine_skeleton_render_tests PRIVATE GENERATED_RES_DIR="${GENERATED_RES_DIR}")
add_dependencies(engine_skeleton_render_tests generated_resources)
