# The data layer of the core: stores and session values, the HTTP client with
# its refresh-and-retry rule, token refresh and sign-out, the link launcher and
# the seam through which the core tells the user outcomes.
target_sources(app_core PRIVATE
  api_service.h api_service.cpp
  app_network.h app_network.cpp
  auth_controller.h auth_controller.cpp
  auth_response.h auth_response.cpp
  box_store.h box_store.cpp
  export_file.h export_file.cpp
  google_sign_in_service.h google_sign_in_service.cpp
  header_data.h header_data.cpp
  link_launcher.h link_launcher.cpp
  load_result.h load_result.cpp
  section_load.h
  net_transport.h net_transport.cpp
  session_cache.h session_cache.cpp
  shared_pref.h shared_pref.cpp
  token_expiry.h token_expiry.cpp
  user_messages.h user_messages.cpp)
