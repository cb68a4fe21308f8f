# The desktop table kit (table/), the filter drawer kit (filters/) and the
# record detail panels, cards and avatars (panels/).
target_sources(app_lists PRIVATE
  table/dt_style.h
  table/dt_icons.h table/dt_icons.cpp
  table/network_image_cache.h table/network_image_cache.cpp
  table/dt_avatar.h table/dt_avatar.cpp
  table/dt_cells.h table/dt_cells.cpp
  table/dt_option_chip.h table/dt_option_chip.cpp
  table/dt_row_menu.h table/dt_row_menu.cpp
  table/dt_table_model.h table/dt_table_model.cpp
  table/dt_sorted_rows.h
  table/dt_table_delegate.h table/dt_table_delegate.cpp
  table/dt_header_view.h table/dt_header_view.cpp
  table/dt_frozen_table_shell.h table/dt_frozen_table_shell.cpp
  table/dt_table_shell.h table/dt_table_shell.cpp
  table/dt_dialog.h table/dt_dialog.cpp
  table/dt_selection.h table/dt_selection.cpp
  table/saved_list_table.h table/saved_list_table.cpp
  table/dt_table_footer.h table/dt_table_footer.cpp
  table/showing_list_count.h table/showing_list_count.cpp
  table/dt_text_binding.h table/dt_text_binding.cpp
  table/dt_page_chrome.h table/dt_page_chrome.cpp
  table/dt_page_body.h table/dt_page_body.cpp
  table/dt_load_error.h table/dt_load_error.cpp
  table/dt_section_failure.h table/dt_section_failure.cpp
  table/dt_sliced_table.h table/dt_sliced_table.cpp
  table/dt_watch.h
  table/dt_windowed_table.h
  table/dt_loaded_list_page.h table/dt_loaded_list_page.cpp
  table/dt_list_detail_page.h table/dt_list_detail_page.cpp
  table/dt_record_list_page.h table/dt_record_list_page.cpp
  table/dt_record_table.h table/dt_record_table.cpp
  table/dt_list_page_frame.h
  table/dt_xlsx_export.h table/dt_xlsx_export.cpp
  filters/applied_filter.h filters/applied_filter.cpp
  filters/applied_values.h
  filters/search_and_chips.h filters/search_and_chips.cpp
  filters/multi_select_picker_dialog.h filters/multi_select_picker_dialog.cpp
  filters/filter_drawer.h filters/filter_drawer.cpp
  filters/filter_rows.h filters/filter_rows.cpp
  panels/empty_state_widget.h panels/empty_state_widget.cpp
  panels/page_states.h panels/page_states.cpp
  panels/floating_header.h panels/floating_header.cpp
  panels/app_smart_refresh.h panels/app_smart_refresh.cpp
  panels/small_list_elements.h panels/small_list_elements.cpp
  panels/small_list_screen.h panels/small_list_screen.cpp
  panels/small_cards.h panels/small_cards.cpp
  panels/text_content_dialog.h panels/text_content_dialog.cpp
  panels/circular_avatars.h panels/circular_avatars.cpp
  panels/record_panels.h panels/record_panels.cpp
  panels/kpi_card.h panels/kpi_card.cpp
  panels/hourly_open_bar_graph.h panels/hourly_open_bar_graph.cpp)
target_link_libraries(app_lists PUBLIC Qt6::Widgets Qt6::Network)
