target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FinishSpecialGate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KillAllMonstor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KillMonstor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeftBlood.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PerfectKillMonstor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkillAttackMonstor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkillAttackMonstorOneTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkillKillManyMonstor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkillKillMonstorOneTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StarConfig.cpp)
