# The desktop lead profile.
rivevad_add_test(app_lead_screens_profile_rules_test
  SOURCES profile_rules_test.cpp
  LIBS app_lead_screens)

rivevad_add_test(app_lead_screens_profile_screen_test
  SOURCES profile_screen_test.cpp profile_fixture.h
  LIBS app_lead_screens)
