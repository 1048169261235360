target_sources(native PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Clock.cpp)
