# cmake -DROOT=<tree> -P LayerCheck.cmake
# Fails, naming each line, when a lower layer includes a higher one:
#   engine/ reaches neither native/ nor src/; native/ does not reach src/;
#   engine's SDL-free core (everything but the SDL backends: the SDL media backend, renderer and
#   window, SDL_mixer audio and SDL input) includes no SDL and no SDL-backed file;
#   the client core (utils, config, definitions, events, tables, protocol) and the test server
#   reach nothing of the client but that core; the battle (GameManager, the battle's views and
#   the services they use) reaches neither the features (login, lobby, guide, update stage,
#   scenes) nor SDL.
cmake_policy(SET CMP0007 NEW)
if(NOT ROOT)
  message(FATAL_ERROR "layer_check: ROOT is not set")
endif()
set(src_roots "app/|utils/|config/|UpdateMgr/|src/|tools/|testserver/")
set(client_core "app/(Define|EventMgr|ConfigMgr|NetMgr)/|utils/|config/")

# Five list items per rule: the files it covers (a path prefix), files under it that it leaves
# alone (regex on the path, or ""), forbidden include prefix (regex), allowed exceptions (regex or
# ""), why.
set(sdl_backends "engine/(render/(Sdl|RenderHost)|audio/(Sdl|AudioEngineFactory)|input/Sdl)")
set(sdl_backed "SDL|${sdl_backends}")
set(rules
  "engine/;;native/|${src_roots};;engine/ must not reach native/ or src/"
  "native/;;${src_roots};;native/ must not reach src/"
  "engine/;${sdl_backends};${sdl_backed};;the engine core must stay SDL-free")
foreach(core src/utils/ src/config/ src/app/Define/ src/app/EventMgr/ src/app/ConfigMgr/ src/app/NetMgr/)
  list(APPEND rules "${core};;app/|UpdateMgr/|src/;${client_core};the client core must not reach the battle or the features")
endforeach()
set(battle "app/(GameManager|UI/Game|AudioMgr|Common|PopMgr|ResMgr|mapgpsdata|PlatformManager)/|app/UI/MyNode")
foreach(part GameManager/ UI/Game/ AudioMgr/ Common/ PopMgr/ ResMgr/ mapgpsdata/ PlatformManager/ UI/MyNode)
  list(APPEND rules "src/app/${part};;app/|UpdateMgr/|src/|${sdl_backed};${client_core}|${battle};the battle reaches neither the features nor SDL")
endforeach()
list(APPEND rules "tools/testserver/;;app/|UpdateMgr/|src/;${client_core};the test server uses only the client core")

set(violations 0)
list(LENGTH rules rule_count)
set(index 0)
while(index LESS rule_count)
  list(GET rules ${index} prefix)
  math(EXPR index "${index} + 1")
  list(GET rules ${index} exempt)
  math(EXPR index "${index} + 1")
  list(GET rules ${index} forbidden)
  math(EXPR index "${index} + 1")
  list(GET rules ${index} allowed)
  math(EXPR index "${index} + 1")
  list(GET rules ${index} why)
  math(EXPR index "${index} + 1")
  file(GLOB_RECURSE files "${ROOT}/${prefix}*.h" "${ROOT}/${prefix}*.hpp" "${ROOT}/${prefix}*.cpp")
  foreach(file ${files})
    file(RELATIVE_PATH rel ${ROOT} ${file})
    if(NOT "${exempt}" STREQUAL "" AND rel MATCHES "^(${exempt})")
      continue()
    endif()
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
      if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]((${forbidden}).*)[>\"]")
        continue()
      endif()
      if(NOT "${allowed}" STREQUAL "" AND CMAKE_MATCH_1 MATCHES "^(${allowed})")
        continue()
      endif()
      string(STRIP "${line}" line)
      message(NOTICE "layer_check: ${rel}: ${line}: ${why}")
      math(EXPR violations "${violations} + 1")
    endforeach()
  endforeach()
endwhile()
if(violations GREATER 0)
  message(FATAL_ERROR "layer_check: ${violations} include(s) cross a layer")
endif()
message(STATUS "layer_check: no include crosses a layer")
