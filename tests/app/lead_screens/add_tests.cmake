# tests of the add-lead pages and the saved-list detail page
rivevad_add_test(app_lead_screens_add_rules_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/add_rules_test.cpp
  LIBS app_lead_screens)

# The pages against the loopback backend.
foreach(name desktop mobile list_detail)
  rivevad_add_test(app_lead_screens_add_${name}_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/add_${name}_test.cpp ${CMAKE_CURRENT_LIST_DIR}/add_fixture.h
    LIBS app_lead_screens)
endforeach()

# One field changed in each lead and account editor: the rest goes as stored.
rivevad_add_test(app_lead_screens_stored_edits_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/stored_edits_test.cpp ${CMAKE_CURRENT_LIST_DIR}/add_fixture.h
  LIBS app_lead_screens)
