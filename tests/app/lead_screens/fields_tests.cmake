# tests of the lead field groups and their editors
rivevad_add_test(app_lead_screens_fields_rules_test
  SOURCES fields_rules_test.cpp
  LIBS app_lead_screens)

# The drawers and sheets against the loopback backend.
foreach(name drawers sheets)
  rivevad_add_test(app_lead_screens_fields_${name}_test
    SOURCES fields_${name}_test.cpp fields_fixture.h
    LIBS app_lead_screens)
endforeach()
