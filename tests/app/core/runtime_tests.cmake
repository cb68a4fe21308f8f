# tests of the core's runtime: page stack, splash, routes and bindings, start-up
rivevad_add_test(app_core_desktop_nav_test
  SOURCES desktop_nav_controller_test.cpp
  LIBS app_core)

rivevad_add_test(app_core_splash_animation_test
  SOURCES rivevad_splash_screen_test.cpp
  LIBS app_core)

rivevad_add_test(app_core_route_table_test
  SOURCES route_table_test.cpp
  LIBS app_core)

rivevad_add_test(app_core_splash_decision_test
  SOURCES splash_decision_test.cpp data_layer_fixture.h
  LIBS app_core)

rivevad_add_test(app_core_application_test
  SOURCES application_test.cpp first_frame_gate_test.cpp startup_work_test.cpp data_layer_fixture.h
  LIBS app_core)
