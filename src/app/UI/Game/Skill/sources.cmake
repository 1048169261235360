target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SegmentCast.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkillPreviewNodes.cpp)
