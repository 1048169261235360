target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Role.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoleAniData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoleData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoleMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoleSvrData.cpp)
