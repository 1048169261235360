target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GuideLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoviceBattleGuide.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoviceGuideStartLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoviceMainNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlazaGuideLayer.cpp)
