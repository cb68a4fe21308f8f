# The small-screen lead detail, its tabs and the two reusable widgets,
# offscreen against the loopback backend.
foreach(name detail tabs widgets)
  rivevad_add_test(app_lead_screens_mobile_${name}_test
    SOURCES mobile_${name}_test.cpp mobile_fixture.h
    LIBS app_lead_screens)
endforeach()
