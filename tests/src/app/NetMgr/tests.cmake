add_project_test(app_netmgr_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CatalogueCodecTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HttpDownloadTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProtoMsgUtilTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReconnectPolicyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SocketProxyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableToolsTest.cpp
    ${PROJECT_SOURCE_DIR}/tests/native/net/LoopbackPeer.cpp
  LIBS client)
target_compile_definitions(app_netmgr_tests PRIVATE NETMGR_FIXTURES_DIR="${CMAKE_CURRENT_LIST_DIR}/fixtures")
