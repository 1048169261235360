add_project_test(engine_audio_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/NullAudioEngineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SdlMixerAudioEngineTest.cpp
  LIBS engine)
