add_project_fuzzer(fuzz_rich_text_parser SOURCES ${CMAKE_CURRENT_LIST_DIR}/RichTextParserFuzz.cpp LIBS client)
