# Regenerates the path networks of one map folder into a scratch folder and compares them,
# byte for byte, with the shipped ones: a map edited without its network fails here.
#   cmake -DMAPGEN=<mapgen> -DRES=<res folder> -DFOLDER=<map folder> -DOUT=<scratch> -P RegenerateNetworks.cmake
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
file(GLOB maps RELATIVE "${RES}" "${RES}/map/${FOLDER}/*.tmx")
if(NOT maps)
  message(FATAL_ERROR "no maps in ${RES}/map/${FOLDER}")
endif()
list(SORT maps)
execute_process(COMMAND "${MAPGEN}" "${RES}" "${OUT}" ${maps}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "mapgen failed (${result}): ${errors}")
endif()
set(stale "")
foreach(map IN LISTS maps)
  get_filename_component(name "${map}" NAME_WE)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${name}.gps" "${RES}/mapgpsdata/${name}.gps"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND stale "${name}")
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "path networks out of date: ${stale}; regenerate them with "
                      "mapgen res res/mapgpsdata <map paths> (docs/resources.md)")
endif()
