/*
 * Answers a status query and a request alike with Granted, whatever permission is named, without
 * waiting for anything.
 */
#include "host/plugins/desktop_permissions.h"

namespace host {

QCoro::Task<platform::PermissionStatus> DesktopPermissions::status(platform::Permission)
{
    co_return platform::PermissionStatus::Granted;
}

QCoro::Task<platform::PermissionStatus> DesktopPermissions::request(platform::Permission)
{
    co_return platform::PermissionStatus::Granted;
}

} // namespace host
