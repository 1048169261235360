# The audio interface and its recording null backend need no SDL; SDL_mixer's backend and the
# factory that picks it do.
target_sources(engine_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/NullAudioEngine.cpp)
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AudioEngineFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlMixerAudioEngine.cpp)
target_link_libraries(engine PUBLIC SDL2::SDL2 SDL2_mixer::SDL2_mixer)
