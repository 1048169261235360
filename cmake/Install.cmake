# `cmake --install BUILD --prefix PREFIX` puts the game and the test server in PREFIX/bin and
# their data folder in PREFIX/share/actionclient, where the programs look for it.
set(GAME_INSTALL_DATA_DIR share/actionclient)
install(TARGETS game testserver RUNTIME DESTINATION bin)
if(SHARED_LIBS)
  install(TARGETS engine_core engine native client_core client_battle client LIBRARY DESTINATION lib)
endif()
# res/art holds resgen's drawing lists, not resources.
install(DIRECTORY ${PROJECT_RES_DIR}/ DESTINATION ${GAME_INSTALL_DATA_DIR}/res PATTERN art EXCLUDE)
install(DIRECTORY ${GENERATED_RES_DIR}/ DESTINATION ${GAME_INSTALL_DATA_DIR}/generated PATTERN .resgen-stamp EXCLUDE)
install(DIRECTORY ${GAME_TABLES_SOURCE_DIR}/ DESTINATION ${GAME_INSTALL_DATA_DIR}/tables FILES_MATCHING PATTERN *.json)
install(DIRECTORY ${GAME_PROTO_SOURCE_DIR}/ DESTINATION ${GAME_INSTALL_DATA_DIR}/proto FILES_MATCHING PATTERN *.json)
