target_sources(client_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ClassInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KindObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModleUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RichTextParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RichTextCreator.cpp)
