target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BlueDoor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Door.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DoorConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DoorFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DoorMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RedDoor.cpp)
