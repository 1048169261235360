target_sources(client_battle PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ResMgr.cpp)
