# tests of the role and account slice
rivevad_add_test(app_auth_access_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/access_controller_test.cpp
  LIBS app_auth)

rivevad_add_test(app_auth_account_model_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/account_model_test.cpp
  LIBS app_auth)

rivevad_add_test(app_auth_account_controller_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/account_controller_test.cpp ${CMAKE_CURRENT_LIST_DIR}/account_fixture.h ${CMAKE_CURRENT_LIST_DIR}/auth_fixture.h
  LIBS app_auth)

rivevad_add_test(app_auth_account_pages_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/account_pages_test.cpp ${CMAKE_CURRENT_LIST_DIR}/account_fixture.h ${CMAKE_CURRENT_LIST_DIR}/auth_fixture.h
  LIBS app_auth)

rivevad_add_test(app_auth_account_sample_backend_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/account_sample_backend_test.cpp ${CMAKE_CURRENT_LIST_DIR}/account_fixture.h ${CMAKE_CURRENT_LIST_DIR}/auth_fixture.h
  LIBS app_auth sample_backend_routes)
