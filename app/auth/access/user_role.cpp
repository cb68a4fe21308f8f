/*
 * Maps group names to roles by substring search, and roles to their two text forms.
 */
#include "app/auth/access/user_role.h"

QString userRoleLabel(UserRole role)
{
    switch (role) {
    case UserRole::masterAdmin:
        return QStringLiteral("Master Admin");
    case UserRole::admin:
        return QStringLiteral("Admin");
    case UserRole::subAdmin:
        return QStringLiteral("Sub-Admin");
    case UserRole::partner:
        // Leaves the switch for the final return, which also serves a value outside the enum.
        break;
    }
    return QStringLiteral("Partner");
}

QString userRoleText(UserRole role)
{
    switch (role) {
    case UserRole::masterAdmin:
        return QStringLiteral("UserRole.masterAdmin");
    case UserRole::admin:
        return QStringLiteral("UserRole.admin");
    case UserRole::subAdmin:
        return QStringLiteral("UserRole.subAdmin");
    case UserRole::partner:
        break;
    }
    return QStringLiteral("UserRole.partner");
}

UserRole userRoleFromGroupName(QStringView groupName)
{
    const QString name = groupName.toString().toLower().trimmed();
    // The order settles overlaps: "Master Admin" and "Sub-Admin" both
    // contain "admin".
    if (name.contains(u"master"))
        return UserRole::masterAdmin;
    // Must stay ahead of the "admin" test: " Sub-Admin " becomes "sub-admin" and stops here as
    // subAdmin. Any name containing these letters matches, so "Subscribers" gives subAdmin too.
    if (name.contains(u"sub"))
        return UserRole::subAdmin;
    if (name.contains(u"admin"))
        return UserRole::admin;
    // "partner" needs no test of its own, since a name without a match gives the same role.
    return UserRole::partner;
}
