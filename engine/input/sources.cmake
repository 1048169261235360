target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InputScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlKeyboardInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlTouchInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchDispatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchInjector.cpp)
