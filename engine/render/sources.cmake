# The scene graph's pictures, text and caches need no SDL: files are decoded by a media backend
# (headless in the core). The SDL media backend and the SDL renderer form the `engine` part.
target_sources(engine_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Animate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimationCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BitmapFont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BitmapLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClippingNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesignResolution.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawSurface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayerColor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MediaBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressTimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourceProvider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scale9Sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteFrameCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Texture.cpp)
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RenderHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlMedia.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlRenderBackend.cpp)
target_link_libraries(engine PUBLIC SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf)

# Linked into a program, this makes the SDL media backend the resource provider's before main().
add_library(engine_sdl_media OBJECT ${CMAKE_CURRENT_LIST_DIR}/SdlMediaDefault.cpp)
target_link_libraries(engine_sdl_media PUBLIC engine)
project_warnings(engine_sdl_media)
