# Skeleton data files parse without SDL; armatures display through sprites.
target_sources(engine_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SkeletonData.cpp)
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Armature.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArmatureFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DisplaySprite.cpp)
