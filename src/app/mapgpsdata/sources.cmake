target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GpsDataFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GpsDataLoader.cpp)
