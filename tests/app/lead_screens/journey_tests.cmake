# The lead screens end to end against the sample backend's seeded data.
rivevad_add_test(app_lead_screens_journey_test
  SOURCES journey_test.cpp
  LIBS app_lead_screens sample_backend_routes)
target_compile_definitions(app_lead_screens_journey_test PRIVATE RIVEVAD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
