target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CtlNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UILayer.cpp)
