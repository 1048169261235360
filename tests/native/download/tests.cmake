add_project_test(native_download_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DownloadUtilTest.cpp
  LIBS native)
