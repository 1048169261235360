target_sources(client_battle PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ActiveSkill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActiveSkillData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PassiveSkill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PassiveSkillData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkillConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkillFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkillMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkillRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Active/ActiveSkills.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Passive/PassiveSkills.cpp)
