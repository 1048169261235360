target_sources(native PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Md5.cpp)
target_link_libraries(native PUBLIC OpenSSL::Crypto)
