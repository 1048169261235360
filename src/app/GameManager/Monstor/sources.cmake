target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MonstorServerDataProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonstorShareData.cpp)

target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ILogic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Monstor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonstorAIData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonstorAction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonstorAniData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonstorConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonstorData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonstorFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonstorMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathLogic.cpp)
