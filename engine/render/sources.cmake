target_sources(engine PRIVATE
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
  ${CMAKE_CURRENT_LIST_DIR}/ProgressTimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourceProvider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scale9Sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlRenderBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteFrameCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Texture.cpp)
target_link_libraries(engine PUBLIC SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf)
