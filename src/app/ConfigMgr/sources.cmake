target_sources(client_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CellParsers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfigMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfigTableLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClientDataConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PropNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RuleDataConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerDataConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableDataConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableRule.cpp)
target_link_libraries(client_core PUBLIC nlohmann_json::nlohmann_json)
