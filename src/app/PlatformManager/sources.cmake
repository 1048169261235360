target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PlatformConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemInfoProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WxSdkProxy.cpp)
