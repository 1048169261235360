target_sources(client PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PlazaLayer.cpp ${CMAKE_CURRENT_LIST_DIR}/startGameLayer.cpp)
target_sources(client PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SignLayer.cpp ${CMAKE_CURRENT_LIST_DIR}/EmailLayer.cpp)
target_sources(client PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ShopLayer.cpp)
target_sources(client PRIVATE ${CMAKE_CURRENT_LIST_DIR}/NormalRewardTip.cpp ${CMAKE_CURRENT_LIST_DIR}/TipsMsgLayer.cpp
                              ${CMAKE_CURRENT_LIST_DIR}/SettingLayer.cpp)
target_sources(client PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PowerLayer.cpp)
target_sources(client PRIVATE ${CMAKE_CURRENT_LIST_DIR}/packageLayer.cpp ${CMAKE_CURRENT_LIST_DIR}/EquipItemNode.cpp)
target_sources(client PRIVATE ${CMAKE_CURRENT_LIST_DIR}/EquipEquipDetailsNode.cpp)
target_sources(client PRIVATE ${CMAKE_CURRENT_LIST_DIR}/EquipLayer.cpp ${CMAKE_CURRENT_LIST_DIR}/EquipTxtNode.cpp)
target_sources(client PRIVATE ${CMAKE_CURRENT_LIST_DIR}/EquipTips.cpp ${CMAKE_CURRENT_LIST_DIR}/EquipSucceNode.cpp
                              ${CMAKE_CURRENT_LIST_DIR}/EquipAttrText.cpp ${CMAKE_CURRENT_LIST_DIR}/EquipPayNode.cpp)
target_sources(client PRIVATE ${CMAKE_CURRENT_LIST_DIR}/EquipHoreDetailsNode.cpp ${CMAKE_CURRENT_LIST_DIR}/EquipComposeNode.cpp)
