target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Gate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GateConfigData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GateMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GateWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonstorBornGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonstorWave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonstorWaveMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MyCamera.cpp)
