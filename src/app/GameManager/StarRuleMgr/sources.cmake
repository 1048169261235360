target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/IStarRule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StarRule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StarRuleFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StarRuleMgr.cpp)
