add_project_test(native_crypto_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/Md5Test.cpp
  LIBS native)
