add_project_test(engine_tiled_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TmxReaderTest.cpp
  LIBS engine ZLIB::ZLIB)
