add_project_test(tools_resgen_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ResgenTest.cpp
  LIBS engine)
target_compile_definitions(tools_resgen_tests PRIVATE
  GENERATED_RES_DIR="${GENERATED_RES_DIR}"
  RESGEN_EXE="$<TARGET_FILE:resgen>")
add_dependencies(tools_resgen_tests generated_resources resgen)
