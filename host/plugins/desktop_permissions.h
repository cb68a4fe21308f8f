#pragma once
// The desktop asks for no run-time permissions: every one is granted. A
// service behind a permission may still be missing (the contact book).

#include "platform/plugins/permissions_plugin.h"

namespace host {

class DesktopPermissions final : public platform::PermissionsPlugin
{
public:
    QCoro::Task<platform::PermissionStatus> status(platform::Permission permission) override;
    QCoro::Task<platform::PermissionStatus> request(platform::Permission permission) override;
};

} // namespace host
