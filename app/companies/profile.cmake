# The company profile: the desktop page with its edit drawers, the
# small-screen page with its tabs and edit sheets.
target_sources(app_companies PRIVATE
  profile/company_profile_rules.h profile/company_profile_rules.cpp
  profile/company_edit_forms.h profile/company_edit_forms.cpp
  profile/company_profile_screen_desktop.h profile/company_profile_screen_desktop.cpp
  profile/company_profile_tabs.h profile/company_profile_tabs.cpp
  profile/company_profile_screen.h profile/company_profile_screen.cpp
  profile/company_profile_registration.h profile/company_profile_registration.cpp)
target_link_libraries(app_companies PUBLIC app_lead_screens app_contact_actions)
