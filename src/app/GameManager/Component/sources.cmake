target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ComponentProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IComponentOwner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IProp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MaxLifeTime.cpp)
