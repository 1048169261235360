target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameMapData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Gps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GpsPoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GpsShapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapGps.cpp)
