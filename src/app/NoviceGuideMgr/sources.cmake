target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NoviceGuideData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoviceGuideLiveContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoviceGuideMgr.cpp)
