# tests of the option-list customization, the sheets and pickers, and the
# shared small controls
foreach(name customization sheets customization_pages controls)
  rivevad_add_test(app_lists_${name}_test
    SOURCES sheets_fixture.h ${name}_test.cpp
    LIBS app_lists)
  # The screens draw the packaged SVG assets.
endforeach()

# The option-list controller against the sample backend's seeded lists.
rivevad_add_test(app_lists_customization_sample_backend_test
  SOURCES sheets_fixture.h customization_sample_backend_test.cpp
  LIBS app_lists sample_backend_routes)
