# tests of the home controller, notifications, the web-view page and the updater
find_package(OpenSSL REQUIRED COMPONENTS Crypto)

rivevad_add_test(app_home_updater_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/updater_test.cpp
  LIBS app_home OpenSSL::Crypto)

rivevad_add_test(app_home_web_view_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/web_view_test.cpp
  LIBS app_home)

rivevad_add_test(app_home_push_notifications_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/push_notifications_test.cpp
  LIBS app_home)

# Against the loopback backend.
foreach(name controller contacts)
  rivevad_add_test(app_home_${name}_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/home_${name}_test.cpp ${CMAKE_CURRENT_LIST_DIR}/home_fixture.h
    LIBS app_home)
endforeach()
