# The desktop shell, the home page and the notification drawer.
target_sources(app_home PRIVATE
  shell/bottom_nav_controller.h shell/bottom_nav_controller.cpp
  shell/main_tabs.h shell/main_tabs.cpp
  shell/sidebar_entries.h shell/sidebar_entries.cpp
  shell/shell_pages.h shell/shell_pages.cpp
  shell/shell_style.h shell/shell_style.cpp
  shell/desktop_sidebar.h shell/desktop_sidebar.cpp
  shell/desktop_dialogs.h shell/desktop_dialogs.cpp
  shell/desktop_top_bar.h shell/desktop_top_bar.cpp
  shell/desktop_home_screen.h shell/desktop_home_screen.cpp
  shell/home_screen.h shell/home_screen.cpp
  shell/company_tab.h shell/company_tab.cpp
  shell/home_shell_feature.h shell/home_shell_feature.cpp
  notifications_drawer/notification_models.h notifications_drawer/notification_models.cpp
  notifications_drawer/notification_time.h notifications_drawer/notification_time.cpp
  notifications_drawer/notification_api_service.h notifications_drawer/notification_api_service.cpp
  notifications_drawer/notification_controller.h notifications_drawer/notification_controller.cpp
  notifications_drawer/notifications_drawer.h notifications_drawer/notifications_drawer.cpp)

