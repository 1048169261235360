add_project_test(native_bridge_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PlatformMgrProxyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DesktopPlatformBackendTest.cpp
  LIBS native)
