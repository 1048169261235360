target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DropItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DropItemFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DropMgr.cpp)
