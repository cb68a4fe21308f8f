# The login slice: the desktop auth frame shared by every screen before
# sign-in, onboarding, password and one-time-code sign-in.
set(_login ${CMAKE_CURRENT_LIST_DIR})
target_sources(app_auth PRIVATE
  ${_login}/layout/auth_validators.h ${_login}/layout/auth_validators.cpp ${_login}/layout/record_email_rules.h
  ${_login}/layout/desktop_auth_layout.h ${_login}/layout/desktop_auth_layout.cpp
  ${_login}/layout/responsive_auth_page.h ${_login}/layout/responsive_auth_page.cpp
  ${_login}/login/login_reply.h ${_login}/login/login_reply.cpp
  ${_login}/login/login_controller.h ${_login}/login/login_controller.cpp
  ${_login}/login/login_otp_controller.h ${_login}/login/login_otp_controller.cpp
  ${_login}/login/segmented_switch.h ${_login}/login/segmented_switch.cpp
  ${_login}/login/login_screen.h ${_login}/login/login_screen.cpp
  ${_login}/login/otp_login_screen.h ${_login}/login/otp_login_screen.cpp
  ${_login}/onboarding/onboarding_screen.h ${_login}/onboarding/onboarding_screen.cpp
  ${_login}/login/register_login.h ${_login}/login/register_login.cpp)
