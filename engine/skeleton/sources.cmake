# Skeleton data files and the armatures that display them (through sprites) need no SDL.
target_sources(engine_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Armature.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArmatureFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DisplaySprite.cpp)
