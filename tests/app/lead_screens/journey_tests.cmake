# The lead screens end to end against the sample backend's seeded data.
rivevad_add_test(app_lead_screens_journey_test
  SOURCES journey_test.cpp
  LIBS app_lead_screens sample_backend_routes)
