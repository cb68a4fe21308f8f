# tests of the desktop shell, the home page and the notification drawer
rivevad_add_test(app_home_shell_logic_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/shell_logic_test.cpp
  LIBS app_home)

rivevad_add_test(app_home_notifications_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/notifications_test.cpp
  LIBS app_home)

rivevad_add_test(app_home_shell_screens_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/shell_screens_test.cpp ${CMAKE_CURRENT_LIST_DIR}/shell_fixture.h
  LIBS app_home)

rivevad_add_test(app_home_notifications_drawer_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/notifications_drawer_test.cpp ${CMAKE_CURRENT_LIST_DIR}/shell_fixture.h
  LIBS app_home)

rivevad_add_test(app_home_company_tab_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/company_tab_test.cpp ${CMAKE_CURRENT_LIST_DIR}/shell_fixture.h
  LIBS app_home)

rivevad_add_test(app_home_notifications_sample_backend_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/notifications_sample_backend_test.cpp
  LIBS app_home sample_backend_routes)
