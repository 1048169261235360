add_project_test(app_plaza_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PlazaInitProxyTest.cpp
  LIBS client)
