target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EntryFlags.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FramePhases.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlobalMgr.cpp)
