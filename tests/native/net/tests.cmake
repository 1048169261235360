add_project_test(native_net_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LoopbackPeer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageFramerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SocketServiceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SocketUtilTest.cpp
  LIBS native)
