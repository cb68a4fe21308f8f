# tests of the login slice: the auth frame, onboarding, password and
# one-time-code sign-in
rivevad_add_test(app_auth_login_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/login_controller_test.cpp ${CMAKE_CURRENT_LIST_DIR}/login_fixture.h ${CMAKE_CURRENT_LIST_DIR}/auth_fixture.h
  LIBS app_auth)

rivevad_add_test(app_auth_login_screens_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/login_screens_test.cpp ${CMAKE_CURRENT_LIST_DIR}/login_fixture.h ${CMAKE_CURRENT_LIST_DIR}/auth_fixture.h
  LIBS app_auth)
