add_project_test(engine_render_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LabelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LayoutRenderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderTest.cpp
  LIBS engine)
target_compile_definitions(engine_render_tests PRIVATE GENERATED_RES_DIR="${GENERATED_RES_DIR}")
add_dependencies(engine_render_tests generated_resources)

# The game writes its last frame as a PNG, headless.
add_test(NAME game_screenshot
  COMMAND sh -c "rm -f \"$1\" && \"$0\" --headless --frames 2 --fixed-dt 0.015625 --screenshot \"$1\" && test -s \"$1\""
          $<TARGET_FILE:game> ${CMAKE_CURRENT_BINARY_DIR}/game_screenshot.png)
set_tests_properties(game_screenshot PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# Sizes of pictures and text from the headless media backend, in a program without SDL.
add_project_test(engine_headless_media_tests HEADLESS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HeadlessMediaTest.cpp
  LIBS engine_core)
