target_sources(native PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MessageFramer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocketServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocketUtil.cpp)
