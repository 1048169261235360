target_sources(native PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DownloadUtil.cpp)
target_link_libraries(native PUBLIC CURL::libcurl)
