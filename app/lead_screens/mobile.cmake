# The small-screen lead detail with its three tabs, the AI-journey sheet and
# the association card.
target_sources(app_lead_screens PRIVATE
  mobile/mobile_registration.h mobile/mobile_registration.cpp
  mobile/lead_mobile_parts.h mobile/lead_mobile_parts.cpp
  mobile/log_entry_rules.h
  mobile/lead_log_entry_view.h mobile/lead_log_entry_view.cpp
  mobile/lead_contact_actions.h
  mobile/lead_association_sources.h mobile/lead_association_sources.cpp
  mobile/lead_record_delete.h mobile/lead_record_delete.cpp
  mobile/lead_details_screen.h mobile/lead_details_screen.cpp
  mobile/lead_overview_tab.h mobile/lead_overview_tab.cpp
  mobile/chat_log_tab.h mobile/chat_log_tab.cpp
  mobile/lead_activity_logs_tab.h mobile/lead_activity_logs_tab.cpp
  mobile/lead_allocation_tab.h mobile/lead_allocation_tab.cpp
  mobile/ai_journey_sheet.h mobile/ai_journey_sheet.cpp
  mobile/associated_card.h mobile/associated_card.cpp)
