add_project_test(shipped_maps_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ShippedMapsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShippedNetworksTest.cpp
  LIBS client)
target_compile_definitions(shipped_maps_tests PRIVATE GENERATED_RES_DIR="${GENERATED_RES_DIR}")
add_dependencies(shipped_maps_tests generated_resources)

# The shipped maps, tilesets and map art manifest are what make_maps.py writes.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME battle_maps_generated_up_to_date
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/mapfiles/make_maps.py --check)
endif()

# The shipped path networks are what mapgen writes from the maps, one test per map folder.
foreach(folder 101 102 103 104 105 106 107 108 201)
  add_test(NAME path_networks_up_to_date_${folder}
    COMMAND ${CMAKE_COMMAND} -DMAPGEN=$<TARGET_FILE:mapgen> -DRES=${PROJECT_RES_DIR} -DFOLDER=${folder}
            -DOUT=${CMAKE_CURRENT_BINARY_DIR}/regenerated_networks/${folder}
            -P ${CMAKE_CURRENT_LIST_DIR}/RegenerateNetworks.cmake)
endforeach()
