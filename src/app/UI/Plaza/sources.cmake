target_sources(client PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PlazaLayer.cpp ${CMAKE_CURRENT_LIST_DIR}/startGameLayer.cpp)
