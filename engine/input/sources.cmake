# Touch routing, injection, text entry and input scripts need no SDL; the SDL event readers do.
target_sources(engine_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InputScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchDispatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchInjector.cpp)
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SdlKeyboardInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlTouchInput.cpp)
