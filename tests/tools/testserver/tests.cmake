add_project_test(testserver_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ServerHarness.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameServerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EquipFlowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoadTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoginFlowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlayerStoreTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ServerOptionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShopMailSignFlowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StaminaFlowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartingDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebServerTest.cpp
  LIBS testserver_lib)

# The program itself and the client's connection pieces against it.
add_project_test(testserver_program_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TestServerProcessTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClientAgainstServerTest.cpp
  LIBS testserver_fixture client)
