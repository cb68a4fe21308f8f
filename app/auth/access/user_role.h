#pragma once

// The four roles of a signed-in user. The backend sends groups, not roles;
// the role follows from the name of the user's first group.

#include <QString>
#include <QStringView>

// The order is the value's index.
enum class UserRole { masterAdmin, admin, subAdmin, partner };

// "Master Admin", "Admin", "Sub-Admin" or "Partner".
QString userRoleLabel(UserRole role);

// "UserRole." followed by the value's name, e.g. "UserRole.subAdmin".
QString userRoleText(UserRole role);

// The role a group name stands for: the name lower-cased and trimmed is
// searched for "master", "sub", "admin" and "partner", in that order, the
// first found deciding; no match (the empty name too) gives partner.
UserRole userRoleFromGroupName(QStringView groupName);
