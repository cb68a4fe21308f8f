# The company forms, filters, saved-list details and small-screen company
# pages, added to app_companies.
target_sources(app_companies PRIVATE
  add_company_controller.h add_company_controller.cpp
  ui/desktop/add_new_company_screen_desktop.h ui/desktop/add_new_company_screen_desktop.cpp
  ui/mobile/add_new_company.h ui/mobile/add_new_company.cpp
  ui/desktop/company_filter_drawers.h ui/desktop/company_filter_drawers.cpp
  ui/desktop/company_list_detail_screen_desktop.h ui/desktop/company_list_detail_screen_desktop.cpp
  ui/mobile/company_common_list.h ui/mobile/company_common_list.cpp
  ui/mobile/company_tab_contents.h ui/mobile/company_tab_contents.cpp
  ui/mobile/company_filter.h ui/mobile/company_filter.cpp
  ui/mobile/company_screen.h ui/mobile/company_screen.cpp
  company_forms_feature.h company_forms_feature.cpp)
target_link_libraries(app_companies PUBLIC app_contact_screens app_lead_screens)
