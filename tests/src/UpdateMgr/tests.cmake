add_project_test(update_mgr_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/UpdateFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateMgrTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DownloadResSinkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResManifestTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShippedManifestTest.cpp
  LIBS client)
# The loopback HTTP server of the native HTTP tests.
target_link_libraries(update_mgr_tests PRIVATE PkgConfig::CPPHTTPLIB)
