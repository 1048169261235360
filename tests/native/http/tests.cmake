add_project_test(native_http_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HttpRequestTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UrlEscapeTest.cpp
  LIBS native)
