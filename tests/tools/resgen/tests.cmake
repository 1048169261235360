add_project_test(tools_resgen_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ResgenTest.cpp
  LIBS client)
target_compile_definitions(tools_resgen_tests PRIVATE
  GENERATED_RES_DIR="${GENERATED_RES_DIR}"
  RESGEN_EXE="$<TARGET_FILE:resgen>")
add_dependencies(tools_resgen_tests generated_resources resgen)

# The generated skeletons against the design tables and DEFINE's path formats.
add_project_test(tools_resgen_skeleton_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SkeletonArtTest.cpp
  LIBS client)
target_compile_definitions(tools_resgen_skeleton_tests PRIVATE
  RESGEN_EXE="$<TARGET_FILE:resgen>")
add_dependencies(tools_resgen_skeleton_tests generated_resources resgen)

# The generated weapon pictures against the weapon table and DEFINE's path formats.
add_project_test(tools_resgen_weapon_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/WeaponArtTest.cpp
  LIBS client)
add_dependencies(tools_resgen_weapon_tests generated_resources)

# The icons and pictures the client names from table cells, against ResMgr and DEFINE's formats.
add_project_test(tools_resgen_icon_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/IconArtTest.cpp
  LIBS client)
add_dependencies(tools_resgen_icon_tests generated_resources)
