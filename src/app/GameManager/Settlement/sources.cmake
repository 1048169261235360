target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SettleDataModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettlementMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettlementNetProxy.cpp)
