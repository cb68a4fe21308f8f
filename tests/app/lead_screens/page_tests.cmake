# The desktop Leads page, its tables and the lead filter drawer.
rivevad_add_test(app_lead_screens_page_test
  SOURCES page_fixture.h page_screen_test.cpp page_tables_test.cpp page_filter_test.cpp page_names_test.cpp
  LIBS app_lead_screens)
