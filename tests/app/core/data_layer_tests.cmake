# tests of the core's data layer
rivevad_add_test(app_core_api_service_test
  SOURCES api_service_test.cpp data_layer_fixture.h
  LIBS app_core)

rivevad_add_test(app_core_session_test
  SOURCES session_test.cpp data_layer_fixture.h
  LIBS app_core)

rivevad_add_test(app_core_link_launcher_test
  SOURCES link_launcher_test.cpp data_layer_fixture.h
  LIBS app_core)

rivevad_add_test(app_core_data_layer_fixture_test
  SOURCES data_layer_fixture_test.cpp data_layer_fixture.h
  LIBS app_core)
