# The desktop Leads page: its tabs, the lead and saved-list tables and the
# lead filter drawer.
target_sources(app_lead_screens PRIVATE
  page/leads_source.h page/leads_source.cpp
  page/lead_delete_confirm.h page/lead_delete_confirm.cpp
  page/lead_table.h page/lead_table.cpp
  page/lead_list_table.h page/lead_list_table.cpp
  page/lead_filter_drawer.h page/lead_filter_drawer.cpp
  page/leads_screen_desktop.h page/leads_screen_desktop.cpp
  page/page_registration.h page/page_registration.cpp)
