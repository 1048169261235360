target_sources(native PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PlatformMgrProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopPlatformBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FakePlatformBackend.cpp)
target_link_libraries(native PUBLIC OpenSSL::Crypto)
