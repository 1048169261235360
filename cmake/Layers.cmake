# Layers: src/ uses native/ and engine/; native/ uses engine/; engine/ uses neither.
# Each lower layer gets an include root of its own in the build tree holding only a link to its
# folder, so an #include of a higher layer does not compile; the layer_check test names the line.

# project_include_root(<target> <folder name> <source folder>)
function(project_include_root target name folder)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${name})
    file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
