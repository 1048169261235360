add_project_test(native_codec_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MsgCodecTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MsgCodecErrorTest.cpp
  LIBS native)
