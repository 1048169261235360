add_project_test(utils_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/KindObjectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimeUtilTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ModleUtilTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyUtilTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BaseModelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RichTextParserTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RichTextCreatorTest.cpp
  LIBS client)
