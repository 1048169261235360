target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PlazaInitProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlazaModels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlazaMsgProxy.cpp)
