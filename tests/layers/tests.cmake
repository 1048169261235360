# The include layers of the source tree, and the check itself on a tree that crosses them.
add_test(NAME layer_check
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/LayerCheck.cmake)
add_test(NAME layer_check_refuses_crossings
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_LIST_DIR}/fixture -P ${CMAKE_SOURCE_DIR}/cmake/LayerCheck.cmake)
set_tests_properties(layer_check_refuses_crossings PROPERTIES
  PASS_REGULAR_EXPRESSION "native/net/Crossing.cpp: #include \"app/GameManager/GameMgr.h\".*engine/core/Crossing.cpp: #include <SDL.h>.*engine/ui/Crossing.cpp: #include \"engine/render/SdlCanvas.h\".*src/app/Define/Crossing.cpp: #include \"app/GameManager/GameMgr.h\".*src/app/GameManager/Crossing.cpp: #include \"app/UI/SceneMgr.h\".*tools/testserver/Crossing.cpp: #include \"app/UI/Login/LoginScene.h\".*6 include\\(s\\) cross a layer")

# A shared library is linked whole already, and the program's link resolves every symbol it needs.
function(project_link_whole target library)
  if(SHARED_LIBS)
    target_link_libraries(${target} PRIVATE ${library})
  else()
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  endif()
endfunction()

# Every object of the engine core, linked without SDL.
add_executable(engine_core_alone ${CMAKE_CURRENT_LIST_DIR}/EngineCoreAlone.cpp)
project_link_whole(engine_core_alone engine_core)
add_test(NAME engine_core_links_without_sdl COMMAND engine_core_alone)

# Every object of the battle (and the client core and engine core under it), linked without SDL
# and without the features: a call into a scene, the login or the lobby, or into SDL, fails this link.
add_executable(client_battle_alone ${CMAKE_CURRENT_LIST_DIR}/ClientBattleAlone.cpp)
project_link_whole(client_battle_alone client_battle)
add_test(NAME client_battle_links_without_sdl_or_features COMMAND client_battle_alone)
