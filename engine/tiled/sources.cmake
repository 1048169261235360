# The map file reader and the map's node need no SDL.
target_sources(engine_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TmxReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TiledMapNode.cpp)
target_link_libraries(engine_core PUBLIC tinyxml2::tinyxml2 ZLIB::ZLIB)
