# The option-list customization (customization/), the bottom sheets and
# pickers (sheets/) and the shared small controls, app bars and tab
# switchers (controls/).
target_sources(app_lists PRIVATE
  customization/customization_category.h customization/customization_category.cpp
  customization/customization_service.h customization/customization_service.cpp
  customization/option_list_refetch.h customization/option_list_refetch.cpp
  customization/sub_category_controller.h customization/sub_category_controller.cpp
  customization/ui/reorderable_rows.h customization/ui/reorderable_rows.cpp
  customization/ui/option_list_parts.h customization/ui/option_list_parts.cpp
  customization/ui/small/sub_category_item_add.h customization/ui/small/sub_category_item_add.cpp
  customization/ui/small/sub_category_page.h customization/ui/small/sub_category_page.cpp
  customization/ui/desktop/sub_category_item_add_desktop.h customization/ui/desktop/sub_category_item_add_desktop.cpp
  customization/ui/desktop/sub_category_page_desktop.h customization/ui/desktop/sub_category_page_desktop.cpp
  sheets/sheet_parts.h sheets/sheet_parts.cpp
  sheets/custom_bottom_sheet.h sheets/custom_bottom_sheet.cpp
  sheets/unified_picker_bottom_sheet.h sheets/unified_picker_bottom_sheet.cpp
  sheets/create_list_bottom_sheet.h sheets/create_list_bottom_sheet.cpp
  sheets/update_remark_bottom_sheet.h sheets/update_remark_bottom_sheet.cpp
  sheets/delete_confirm_dialog.h sheets/delete_confirm_dialog.cpp
  sheets/custom_picker_field.h sheets/custom_picker_field.cpp
  controls/custom_app_bar.h controls/custom_app_bar.cpp
  controls/back_bar_page.h controls/back_bar_page.cpp
  controls/tab_switcher.h controls/tab_switcher.cpp
  controls/small_selection_bar.h controls/small_selection_bar.cpp
  controls/card_press.h
  controls/success_screen.h controls/success_screen.cpp
  controls/form_dial_code.h
  controls/common_list_item.h controls/common_list_item.cpp
  controls/common_network_avatar_widget.h controls/common_network_avatar_widget.cpp
  controls/whatsapp_button.h controls/whatsapp_button.cpp
  controls/vertical_channel_buttons.h controls/vertical_channel_buttons.cpp
  controls/lists_sheets_feature.h controls/lists_sheets_feature.cpp)
# The role of the signed-in user decides who may change option lists; the
# success page stands in the sign-in layout.
target_link_libraries(app_lists PUBLIC app_auth)
