add_project_test(app_platformmanager_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlatformProxyTest.cpp
  LIBS client)
