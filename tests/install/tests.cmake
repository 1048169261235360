# Installs the build into a prefix of its own and runs the installed game from another folder.
add_test(NAME install_game_runs_from_any_folder
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/install-check
    -P ${CMAKE_CURRENT_LIST_DIR}/InstallCheck.cmake)
set_tests_properties(install_game_runs_from_any_folder PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
  RUN_SERIAL TRUE)
