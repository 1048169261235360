add_project_test(engine_physics_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ConvexSplitTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhysicsBodyComponentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhysicsContactTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhysicsEventOrderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhysicsPairBookkeepingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhysicsPairTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhysicsPieceBoxTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhysicsQueryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhysicsShapeTest.cpp
  LIBS engine)
