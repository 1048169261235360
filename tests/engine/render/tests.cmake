add_project_test(engine_render_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LayoutRenderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderTest.cpp
  LIBS engine)
target_compile_definitions(engine_render_tests PRIVATE GENERATED_RES_DIR="${GENERATED_RES_DIR}")
add_dependencies(engine_render_tests generated_resources)
