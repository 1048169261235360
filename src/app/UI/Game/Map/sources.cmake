target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GpsNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapContactRelay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapNode.cpp)
