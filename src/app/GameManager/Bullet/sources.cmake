target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Bullet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BulletConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BulletData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BulletFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BulletMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BulletType/BulletTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Component/BoomComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Component/FlyComponents.cpp)
