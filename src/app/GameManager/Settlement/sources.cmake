target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SettleDataModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettlementMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettlementNetProxy.cpp)
