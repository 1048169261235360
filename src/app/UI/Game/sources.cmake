target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ICollision.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransLayer.cpp)
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Actor/ActorViewParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Actor/RoleNode.cpp)
