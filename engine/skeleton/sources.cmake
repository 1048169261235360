target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Armature.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArmatureFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DisplaySprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonData.cpp)
