# The add-lead pages (desktop and small screen) and the saved-list detail page.
target_sources(app_lead_screens PRIVATE
  add/add_registration.h add/add_registration.cpp
  add/add_lead_screen_desktop.h add/add_lead_screen_desktop.cpp
  add/add_lead_screen.h add/add_lead_screen.cpp
  add/lead_form_picks.h add/lead_form_picks.cpp
  add/lead_list_detail_screen_desktop.h add/lead_list_detail_screen_desktop.cpp
  add/lead_list_records.h add/lead_list_records.cpp
  add/plain_snack_bar.h)
