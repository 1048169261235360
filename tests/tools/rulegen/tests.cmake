add_project_test(tools_rulegen_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ProtoTranslationExTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toolsFuncTest.cpp
  LIBS rulegen_lib)

# The shipped rule modules are what the generator makes of the shipped headers.
add_test(NAME rulegen_shipped_modules_up_to_date
  COMMAND ${CMAKE_COMMAND}
    -DRULEGEN=$<TARGET_FILE:rulegen>
    -DSRC_DIR=${PROJECT_SRC_DIR}
    -DOUT_DIR=${CMAKE_CURRENT_BINARY_DIR}/rulegen_check
    -P ${CMAKE_CURRENT_LIST_DIR}/CheckShippedModules.cmake)
