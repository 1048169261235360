target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DropItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DropItemFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DropMgr.cpp)
