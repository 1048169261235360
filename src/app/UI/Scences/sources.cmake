target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BaseScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlazaScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegistrySceneContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateScene.cpp)
