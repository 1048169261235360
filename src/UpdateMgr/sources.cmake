target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DownloadAppSink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DownloadResSink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResManifest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateFileMover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdatePopTip.cpp)

