# The test server as a fixture for client tests: in-process or as the testserver program.
add_library(testserver_fixture STATIC ${CMAKE_CURRENT_LIST_DIR}/TestServerFixture.cpp)
target_link_libraries(testserver_fixture PUBLIC testserver_lib test_support)
target_compile_definitions(testserver_fixture PRIVATE TESTSERVER_BINARY="$<TARGET_FILE:testserver>")
add_dependencies(testserver_fixture testserver)
project_warnings(testserver_fixture)
