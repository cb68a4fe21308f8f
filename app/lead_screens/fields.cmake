# The lead field groups and their editors: the desktop drawers and the
# small-screen sheets.
target_sources(app_lead_screens PRIVATE
  fields/lead_field_groups.h fields/lead_field_groups.cpp
  fields/lead_edit_drawers.h fields/lead_edit_drawers.cpp
  fields/lead_edit_sheets.h fields/lead_edit_sheets.cpp
  fields/fields_registration.h fields/fields_registration.cpp)
