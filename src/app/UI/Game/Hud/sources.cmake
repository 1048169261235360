target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CtlNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DynamicBuffNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IPickSkillInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkillBtNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkillGunNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StaticBuffNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolSkillBtNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UILayer.cpp)
