target_sources(engine_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Action.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AffineTransform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BasicActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CompositeActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Director.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EaseActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Node.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NodeHandle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scheduler.cpp)
