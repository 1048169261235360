target_sources(native PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ProtectedStorage.cpp)
target_link_libraries(native PUBLIC PkgConfig::SODIUM)
