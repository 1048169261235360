# Debian ships cpp-httplib compiled, with TLS; its flags must match the library's.
if(NOT TARGET PkgConfig::CPPHTTPLIB)
  pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
endif()
target_sources(test_support PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/support/LoopbackHttpServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/SelfSignedCertificate.cpp)
target_link_libraries(test_support PUBLIC PkgConfig::CPPHTTPLIB OpenSSL::SSL OpenSSL::Crypto)
