add_project_test(app_netmgr_protoutil_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MessageCatalogueTest.cpp
  LIBS client)
