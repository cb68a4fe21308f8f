# The role of the signed-in user, the business account and its desktop pages.
target_sources(app_auth PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/access/user_role.h
  ${CMAKE_CURRENT_LIST_DIR}/access/user_role.cpp
  ${CMAKE_CURRENT_LIST_DIR}/access/access_controller.h
  ${CMAKE_CURRENT_LIST_DIR}/access/access_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/account_model.h
  ${CMAKE_CURRENT_LIST_DIR}/account/account_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/account_service.h
  ${CMAKE_CURRENT_LIST_DIR}/account/account_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/workflow_sidebar_preference.h
  ${CMAKE_CURRENT_LIST_DIR}/account/workflow_sidebar_preference.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/account_controller.h
  ${CMAKE_CURRENT_LIST_DIR}/account/account_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/account_pages.h
  ${CMAKE_CURRENT_LIST_DIR}/account/account_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/register_account.h
  ${CMAKE_CURRENT_LIST_DIR}/account/register_account.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/ui/desktop/account_page_parts.h
  ${CMAKE_CURRENT_LIST_DIR}/account/ui/desktop/account_page_parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/ui/desktop/account_screen_desktop.h
  ${CMAKE_CURRENT_LIST_DIR}/account/ui/desktop/account_screen_desktop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account/ui/desktop/edit_password_screen_desktop.h
  ${CMAKE_CURRENT_LIST_DIR}/account/ui/desktop/edit_password_screen_desktop.cpp)
