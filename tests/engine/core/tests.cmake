add_project_test(engine_core_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ActionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ApplicationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DirectorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NodeTreeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SchedulerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TransformTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VisitTest.cpp
  LIBS engine)
