# The home controller, notifications, the web-view page and the updater.
target_sources(app_home PRIVATE
  web_view/web_view_address.h web_view/web_view_address.cpp)
