target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BaseDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MaskTouchLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MyNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIConfig.cpp)
