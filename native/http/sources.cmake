target_sources(native PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CurlGlobal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UrlEscape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpRequest.cpp)
target_link_libraries(native PUBLIC CURL::libcurl)
