add_project_test(app_define_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DEFINETest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FillFormatTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LanguageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ServerListTest.cpp
  LIBS client)
