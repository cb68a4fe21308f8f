# The desktop lead profile page and its tabs.
target_sources(app_lead_screens PRIVATE
  profile/profile_rules.h profile/profile_rules.cpp
  profile/profile_values.h
  profile/profile_glyphs.h profile/profile_glyphs.cpp
  profile/profile_pieces.h profile/profile_pieces.cpp
  profile/section_slot.h
  profile/lead_profile_tabs.h profile/lead_profile_tabs.cpp
  profile/lead_profile_sidebars.h profile/lead_profile_sidebars.cpp
  profile/lead_profile_screen_desktop.h profile/lead_profile_screen_desktop.cpp
  profile/profile_registration.h profile/profile_registration.cpp)
