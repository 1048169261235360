# Hosts behind the server entries. The test and live hosts are placeholders of this build;
# set them when configuring a build that talks to real services.
set(SERVER_HOST_LOCAL "127.0.0.1" CACHE STRING "Game host of the localServer entry")
set(SERVER_HOST_TEST_SVR "svr.test.invalid" CACHE STRING "Game host of the testServer_svr entry")
set(SERVER_HOST_TEST_CLIENT "client.test.invalid" CACHE STRING "Game host of the testSever_client entry")
set(SERVER_HOST_TEST_SVR2 "svr2.test.invalid" CACHE STRING "Game host of the testSever_svr2 entry")
set(SERVER_HOST_TEST_SVR3 "svr3.test.invalid" CACHE STRING "Game host of the testSever_svr3 entry")
set(SERVER_HOST_ONLINE "game.live.invalid" CACHE STRING "Game host of the testSever_online entry")
set(SERVER_WEB_LIVE "https://web.live.invalid" CACHE STRING "Base address of the live web service")
set(SERVER_WEB_DEV "http://web.dev.invalid" CACHE STRING "Base address of the development web service")
set(SERVER_ICON_LIVE "https://icon.live.invalid" CACHE STRING "Base address of the live icon store")
set(SERVER_ICON_DEV "http://icon.dev.invalid" CACHE STRING "Base address of the development icon store")

target_sources(client_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DEFINE.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DistributionChannel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FillFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Language.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerSettings.cpp)

set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/ServerSettings.cpp PROPERTIES
  COMPILE_DEFINITIONS
    "BUILD_SERVER_HOST_LOCAL=\"${SERVER_HOST_LOCAL}\";BUILD_SERVER_HOST_TEST_SVR=\"${SERVER_HOST_TEST_SVR}\";BUILD_SERVER_HOST_TEST_CLIENT=\"${SERVER_HOST_TEST_CLIENT}\";BUILD_SERVER_HOST_TEST_SVR2=\"${SERVER_HOST_TEST_SVR2}\";BUILD_SERVER_HOST_TEST_SVR3=\"${SERVER_HOST_TEST_SVR3}\";BUILD_SERVER_HOST_ONLINE=\"${SERVER_HOST_ONLINE}\";BUILD_SERVER_WEB_LIVE=\"${SERVER_WEB_LIVE}\";BUILD_SERVER_WEB_DEV=\"${SERVER_WEB_DEV}\";BUILD_SERVER_ICON_LIVE=\"${SERVER_ICON_LIVE}\";BUILD_SERVER_ICON_DEV=\"${SERVER_ICON_DEV}\"")
