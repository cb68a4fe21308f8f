#pragma once
// Run-time permission requests.

#include <QCoro/QCoroTask>

namespace platform {

enum class Permission {
    Notification,
    Contacts,
    Camera,
    Photos,
};

enum class PermissionStatus {
    Granted,
    Denied,
    PermanentlyDenied,
    Restricted,
};

class PermissionsPlugin
{
public:
    static constexpr const char *kChannel = "permissions";

    virtual ~PermissionsPlugin() = default;

    virtual QCoro::Task<PermissionStatus> status(Permission permission) = 0;
    // Asks the user when the platform needs to; gives the resulting status.
    virtual QCoro::Task<PermissionStatus> request(Permission permission) = 0;
};

} // namespace platform
