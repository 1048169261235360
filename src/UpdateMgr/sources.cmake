target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DownloadAppSink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DownloadResSink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResManifest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateFileMover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdatePopTip.cpp)

# The version check's request keys, known to the version-check service. A build for a real
# service sets its own: -DUPDATE_PRIVATE_KEY=... -DUPDATE_OUT_PRIVATE_KEY=...
set(UPDATE_PRIVATE_KEY "dev@update@13" CACHE STRING "Version-check request key with TEST_SELECT (13 characters)")
set(UPDATE_OUT_PRIVATE_KEY "rel@upd@k11" CACHE STRING "Version-check request key of release builds (11 characters)")
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/UpdateSettings.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  UPDATE_PRIVATE_KEY="${UPDATE_PRIVATE_KEY}" UPDATE_OUT_PRIVATE_KEY="${UPDATE_OUT_PRIVATE_KEY}")
