add_project_test(app_plaza_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../LoginManager/FakeGameServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ActorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EmailTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EquipTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HeroTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MallTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PacketModelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlazaMgrTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SignTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TipsAndGoodsTest.cpp
  LIBS client)

# The shop, mail and sign-in units against the in-process test server.
add_project_test(app_plaza_flow_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ShopMailSignFlowClientTest.cpp
  LIBS lobby_battle_test_support)
