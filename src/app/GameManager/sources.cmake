target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BattleContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContactShape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameCacheData/MonstorCacheProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameCacheData/Tmp/MonstorWaveTmpUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameDataModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IBattleGuide.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameNetProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IGameMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IScript.cpp)

target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/IDamage.cpp)
target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/IActor.cpp)
