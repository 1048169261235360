target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LoginMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginMsgProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginProxy.cpp)
