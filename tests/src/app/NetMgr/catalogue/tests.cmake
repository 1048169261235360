add_project_test(app_netmgr_catalogue_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RoundTrip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CatalogueLoadTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoginRoundTripTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AccountRoundTripTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BagRoundTripTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MailRoundTripTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EquipRoundTripTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HeroRoundTripTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShopRoundTripTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneRoundTripTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SignRoundTripTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StageRoundTripTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TaskRoundTripTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TipsRoundTripTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResultTextsTest.cpp
  LIBS client)
