# One warning set for every target of ours; third-party headers come in as SYSTEM.
function(project_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor
    $<$<COMPILE_LANGUAGE:CXX>:-Wsuggest-override>
    -Wno-unused-parameter)
endfunction()
