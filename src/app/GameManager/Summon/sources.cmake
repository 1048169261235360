target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SummonData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SummonFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SummonMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SummonObj.cpp)
