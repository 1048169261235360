target_sources(client_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DownloadProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IDownloadSink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ISocketSink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReconnectPolicy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocketProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/protoUtil/ProtoAllMsgUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/protoUtil/ProtoMsgUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/protoUtil/TableTools.cpp)
