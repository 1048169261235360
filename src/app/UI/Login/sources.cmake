target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Context.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ILoginScreenContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginArgeementNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginTipsLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginUi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registLayer.cpp)
