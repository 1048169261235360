add_project_test(engine_input_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/InputScriptTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SdlTouchInputTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TouchDispatcherTest.cpp
  LIBS engine)
