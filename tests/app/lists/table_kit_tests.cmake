# tests of the desktop table kit, the filter drawer kit and the panels
rivevad_add_test(app_lists_table_test
  SOURCES lists_fixture.h table_test.cpp footer_chrome_test.cpp filters_test.cpp applied_values_test.cpp panels_test.cpp
    section_failure_test.cpp page_states_test.cpp
  LIBS app_lists)
