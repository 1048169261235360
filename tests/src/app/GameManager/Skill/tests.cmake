add_project_test(app_gamemanager_skill_tests HEADLESS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SkillMgrTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ActiveSkillTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PassiveSkillTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkillToolTest.cpp
  LIBS battle_test_support)
