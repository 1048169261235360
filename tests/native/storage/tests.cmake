add_project_test(native_storage_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProtectedStorageTest.cpp
  LIBS native)
