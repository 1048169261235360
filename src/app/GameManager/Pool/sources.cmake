target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BattleObjects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IPoolNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjPool.cpp)
