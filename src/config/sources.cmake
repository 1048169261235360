# Keys and accounts of this build. The defaults are the development build's; a release build
# sets its own when it is configured.
# The resource version of the shipped files (the shipped manifest's first line).
set(GAME_RES_VERSION "1.2.0" CACHE STRING "Resource version of the shipped resources (digits and dots)")
set(GAME_PRIVATE_KEY "Dev@Key2024ab" CACHE STRING "Version-check request key of the test server (13 characters)")
set(GAME_OUT_PRIVATE_KEY "Rel@Key2024" CACHE STRING "Version-check request key of release builds (11 characters)")
set(GAME_TEST_ACCOUNT "testaccount000000001" CACHE STRING "Account login of the development build when none is registered")
set(GAME_TEST_PASSWORD "123456" CACHE STRING "Password of the test account")
set(GAME_WX_APP_ID "wx0000000000000000" CACHE STRING "WeChat application id (18 characters)")
set(GAME_REGIST_VERIFY_CODE "888888" CACHE STRING "Verification code sent with a registration (6 digits)")
set(GAME_REGIST_NICKNAME "player" CACHE STRING "Nickname sent with a registration")

target_sources(client_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/StartupConfig.cpp)

set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/StartupConfig.cpp PROPERTIES
  COMPILE_DEFINITIONS
    "GAME_RES_VERSION=\"${GAME_RES_VERSION}\";GAME_PRIVATE_KEY=\"${GAME_PRIVATE_KEY}\";GAME_OUT_PRIVATE_KEY=\"${GAME_OUT_PRIVATE_KEY}\";GAME_TEST_ACCOUNT=\"${GAME_TEST_ACCOUNT}\";GAME_TEST_PASSWORD=\"${GAME_TEST_PASSWORD}\";GAME_WX_APP_ID=\"${GAME_WX_APP_ID}\";GAME_REGIST_VERIFY_CODE=\"${GAME_REGIST_VERIFY_CODE}\";GAME_REGIST_NICKNAME=\"${GAME_REGIST_NICKNAME}\"")
