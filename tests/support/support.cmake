target_sources(test_support PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TempDir.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameHarness.cpp)
