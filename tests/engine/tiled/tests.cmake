add_project_test(engine_tiled_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TiledMapNodeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TmxReaderTest.cpp
  LIBS engine ZLIB::ZLIB)
target_compile_definitions(engine_tiled_tests PRIVATE GENERATED_RES_DIR="${GENERATED_RES_DIR}")
