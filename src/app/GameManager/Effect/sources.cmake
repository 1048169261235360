target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Effect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IEffect.cpp)
