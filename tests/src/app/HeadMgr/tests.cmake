add_project_test(app_headmgr_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HeadMgrTest.cpp
  LIBS client)
add_dependencies(app_headmgr_tests generated_resources)
