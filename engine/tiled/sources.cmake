# The map file reader needs no SDL; the map's node draws with the SDL renderer.
target_sources(engine_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TmxReader.cpp)
target_link_libraries(engine_core PUBLIC tinyxml2::tinyxml2 ZLIB::ZLIB)
target_sources(engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TiledMapNode.cpp)
