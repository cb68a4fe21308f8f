# tests of the registration slice: the sign-up wizard, the password reset
# path and the code-cell input
rivevad_add_test(app_auth_registration_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/registration_controller_test.cpp ${CMAKE_CURRENT_LIST_DIR}/registration_fixture.h ${CMAKE_CURRENT_LIST_DIR}/auth_fixture.h
  LIBS app_auth)

rivevad_add_test(app_auth_password_reset_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/password_reset_controller_test.cpp ${CMAKE_CURRENT_LIST_DIR}/registration_fixture.h ${CMAKE_CURRENT_LIST_DIR}/auth_fixture.h
  LIBS app_auth)

rivevad_add_test(app_auth_registration_screens_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/registration_screens_test.cpp ${CMAKE_CURRENT_LIST_DIR}/registration_fixture.h ${CMAKE_CURRENT_LIST_DIR}/auth_fixture.h
  LIBS app_auth)

rivevad_add_test(app_auth_registration_sample_backend_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/registration_sample_backend_test.cpp ${CMAKE_CURRENT_LIST_DIR}/registration_fixture.h ${CMAKE_CURRENT_LIST_DIR}/auth_fixture.h
  LIBS app_auth sample_backend_routes)
