add_project_test(app_ui_mynode_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MyNodeTest.cpp
  LIBS client_battle)

add_project_test(app_ui_scene_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SceneMgrTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameSceneTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NoviceBattleGuideTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Plaza/PlazaLayerTest.cpp
  LIBS client)
add_dependencies(app_ui_scene_tests generated_resources)

add_project_test(app_ui_scene_look_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SceneLookTest.cpp
  LIBS client)
add_dependencies(app_ui_scene_look_tests generated_resources)

add_project_test(app_ui_plaza_signmail_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Plaza/SignLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Plaza/EmailLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../LoginManager/FakeGameServer.cpp
  LIBS client)
add_dependencies(app_ui_plaza_signmail_tests generated_resources)

add_project_test(app_ui_shop_screen_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../LoginManager/FakeGameServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Plaza/ShopLayerTest.cpp
  LIBS client)
add_dependencies(app_ui_shop_screen_tests generated_resources)

add_project_test(app_ui_plaza_pops_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Plaza/PlazaPopsTest.cpp
  LIBS client)
add_dependencies(app_ui_plaza_pops_tests generated_resources)

# The lobby's main screen and stamina screen against the loopback game server.
add_project_test(app_ui_plaza_main_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../LoginManager/FakeGameServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Plaza/PlazaMainScreenTest.cpp
  LIBS client)
add_dependencies(app_ui_plaza_main_tests generated_resources)

add_project_test(app_ui_package_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Plaza/packageLayerTest.cpp
  LIBS client)
add_dependencies(app_ui_package_tests generated_resources)

add_project_test(app_ui_equip_details_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../LoginManager/FakeGameServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Plaza/EquipEquipDetailsNodeTest.cpp
  LIBS client)
add_dependencies(app_ui_equip_details_tests generated_resources)

add_project_test(app_ui_equip_screen_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Plaza/EquipLayerTest.cpp
  LIBS client)
add_dependencies(app_ui_equip_screen_tests generated_resources)

add_project_test(app_ui_equip_small_pops_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../LoginManager/FakeGameServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Plaza/EquipSmallPopsTest.cpp
  LIBS client)
add_dependencies(app_ui_equip_small_pops_tests generated_resources)

add_project_test(app_ui_hero_merge_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../LoginManager/FakeGameServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Plaza/EquipHoreDetailsNodeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Plaza/EquipComposeNodeTest.cpp
  LIBS client)
add_dependencies(app_ui_hero_merge_tests generated_resources)
