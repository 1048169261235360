target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BulletNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DoorNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DropItemNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GateNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonstorEyeNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SummonObjNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewBox.cpp)

target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BattleLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ICollision.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Pause/PauseGameNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Settlement/SettlementItems.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Settlement/SettlementLoseNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Settlement/SettlementWinNode.cpp)
target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Actor/ActorViewParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Actor/MonstorNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Actor/RoleNode.cpp)
