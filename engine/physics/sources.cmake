target_sources(engine_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ConvexSplit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsBody.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsBodyComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsShape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordingDebugDraw.cpp)
target_link_libraries(engine_core PUBLIC box2d::box2d)
