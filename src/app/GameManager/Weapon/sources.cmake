target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Weapon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeaponData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeaponFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeaponMgr.cpp)
