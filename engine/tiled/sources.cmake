target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TiledMapNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TmxReader.cpp)
target_link_libraries(engine PUBLIC tinyxml2::tinyxml2 ZLIB::ZLIB)
