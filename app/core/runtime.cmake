# The runtime of the application core: start-up, root view and theme, the
# initial binding, the splash, the desktop page stack, the route table and
# the route bindings.
target_sources(app_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app_base_theme.h ${CMAKE_CURRENT_LIST_DIR}/app_base_theme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_pages.h ${CMAKE_CURRENT_LIST_DIR}/app_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bindings_controller.h ${CMAKE_CURRENT_LIST_DIR}/bindings_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_nav_controller.h ${CMAKE_CURRENT_LIST_DIR}/desktop_nav_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/feature_library.h ${CMAKE_CURRENT_LIST_DIR}/feature_library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/my_app.h ${CMAKE_CURRENT_LIST_DIR}/my_app.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rivevad_splash_screen.h ${CMAKE_CURRENT_LIST_DIR}/rivevad_splash_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_bindings.h ${CMAKE_CURRENT_LIST_DIR}/route_bindings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/splash_screen.h ${CMAKE_CURRENT_LIST_DIR}/splash_screen.cpp)

# The Firebase default-app options are deployment values given at build
# time, e.g. -DRIVEVAD_FIREBASE_API_KEY=...; empty by default.
foreach(setting API_KEY APP_ID MESSAGING_SENDER_ID PROJECT_ID AUTH_DOMAIN STORAGE_BUCKET MEASUREMENT_ID)
  set(RIVEVAD_FIREBASE_${setting} "" CACHE STRING "Firebase default-app option ${setting} of the deployment")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
  ${CMAKE_BINARY_DIR}/generated/app/core/build_settings.h @ONLY)
target_include_directories(app_core PRIVATE ${CMAKE_BINARY_DIR}/generated)
