target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BaseDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MaskTouchLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIConfig.cpp)
# The nodes that script objects drive belong to the battle.
target_sources(client_battle PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MyNode.cpp)
