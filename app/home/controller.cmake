# The home controller with its option lists and contact lists, push and
# local notifications, the web-view page and the desktop updater.
target_sources(app_home PRIVATE
  controller/contact_book.h controller/contact_book.cpp
  controller/company_info.h controller/company_info.cpp
  controller/industry_names.h controller/industry_names.cpp
  controller/paged_list.h
  controller/home_neighbours.h controller/home_neighbours.cpp
  controller/home_controller.h controller/home_controller.cpp
  controller/home_controller_options.cpp
  controller/home_controller_contacts.cpp
  controller/home_lead_form_sources.h controller/home_lead_form_sources.cpp
  controller/register_home_controller.h controller/register_home_controller.cpp
  notifications/notification_service.h notifications/notification_service.cpp
  web_view/web_view_address.h web_view/web_view_address.cpp
  web_view/web_view_screen.h web_view/web_view_screen.cpp
  updater/app_version.h updater/app_version.cpp
  updater/appcast.h updater/appcast.cpp
  updater/update_signature.h updater/update_signature.cpp
  updater/update_transport.h updater/update_transport.cpp
  updater/update_offer_dialog.h updater/update_offer_dialog.cpp
  updater/desktop_updater.h updater/desktop_updater.cpp
  updater/auto_update_service.h updater/auto_update_service.cpp)

# The updater checks the installer's signature with libcrypto, which it loads
# on the first check (its headers only here).
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
target_include_directories(app_home PRIVATE ${OPENSSL_INCLUDE_DIR})

# The identity local notifications are shown under: deployment values given
# at build time, e.g. -DRIVEVAD_NOTIFICATION_APP_USER_MODEL_ID=...; the push
# project's web application identifier defaults to the Firebase app id.
set(RIVEVAD_NOTIFICATION_APP_NAME "Rivevad" CACHE STRING "Application name of the local notifications")
set(RIVEVAD_NOTIFICATION_APP_USER_MODEL_ID "com.rivevad.desktop" CACHE STRING
  "Application user model identifier of the local notifications")
set(RIVEVAD_NOTIFICATION_PUSH_WEB_APP_ID "${RIVEVAD_FIREBASE_APP_ID}" CACHE STRING
  "Web application identifier of the push project (gives the toast activation identifier)")
configure_file(${CMAKE_CURRENT_LIST_DIR}/notifications/notification_build_settings.h.in
  ${CMAKE_BINARY_DIR}/generated/app/home/notifications/notification_build_settings.h @ONLY)
target_include_directories(app_home PRIVATE ${CMAKE_BINARY_DIR}/generated)
