target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NodePath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Timeline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimelineData.cpp)
