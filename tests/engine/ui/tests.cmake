add_project_test(engine_ui_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextFieldTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimelineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WidgetTest.cpp
  LIBS engine)
target_compile_definitions(engine_ui_tests PRIVATE GENERATED_RES_DIR="${GENERATED_RES_DIR}")
add_dependencies(engine_ui_tests generated_resources)
