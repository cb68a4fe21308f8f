/*
 * Keeps the user's role current from two sources: the group name saved by an earlier run, read at
 * start, and the group list handed in later. Both paths end in userRoleFromGroupName and write
 * roleKnown last, so whoever reacts to it finds the role already settled. The second path also
 * saves the name that the first will read at the next start.
 */
#include "app/auth/access/access_controller.h"

#include "app/core/shared_pref.h"

#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"


#include <memory>
#include <stdexcept>


namespace {

constexpr QStringView kLogPrefix = u"AccessController ";

} // namespace

AccessController::AccessController(QObject *parent)
    : platform::Controller(parent)
{
}

AccessController &AccessController::ensureRegistered()
{
    return platform::Locator::instance().findOrPut<AccessController>(
        [] { return std::make_unique<AccessController>(); }, platform::Lifetime::Permanent);
}

void AccessController::onInit()
{
    // The task is not awaited, but loadUserRole has no suspension point, so it has run to its end
    // before onInit returns.
    loadUserRole();
}

QCoro::Task<void> AccessController::loadUserRole()
{
    const QString stored = SharedPref::readString(PrefKeys::userGroupKey);
    if (stored.isEmpty()) {
        platform::log::debug(kLogPrefix, roleKnown() ? QStringLiteral("loadUserRole: no stored group name; the role stays ")
                                                           + userRoleLabel(role())
                                                     : QStringLiteral("loadUserRole: no stored group name; the role is not known yet"));
        co_return;
    }
    groupName.set(stored);
    role.set(userRoleFromGroupName(stored));
    roleKnown.set(true);
    platform::log::debug(kLogPrefix, QStringLiteral("loadUserRole: group name ") + stored
                                         + QStringLiteral(", role ") + userRoleLabel(role()));
}

QCoro::Task<void> AccessController::setUserRoleFromGroups(QJsonArray groups)
{
    platform::log::debug(kLogPrefix, QStringLiteral("setUserRoleFromGroups: %1 groups").arg(groups.size()));
    if (groups.isEmpty()) {
        role.set(UserRole::partner);
        roleKnown.set(true);
        platform::log::debug(kLogPrefix,
                             QStringLiteral("setUserRoleFromGroups: no groups, role ") + userRoleLabel(role()));
        co_return;
    }
    // Both checks come before the first write, so a throw leaves the fields and the stored name as
    // they were; the exception reaches whoever awaits the task.
    const QJsonValue first = groups.first();
    if (!first.isObject())
        throw std::invalid_argument("the first group is not an object");
    const QJsonValue nameValue = first.toObject().value(QStringLiteral("name"));
    QString name;
    // A missing or null name leaves the text empty, which userRoleFromGroupName maps to partner.
    if (!nameValue.isNull() && !nameValue.isUndefined()) {
        const std::optional<QString> text = platform::json::toText(nameValue);
        if (!text)
            throw std::invalid_argument("the first group's name is not a text");
        name = *text;
    }

    groupName.set(name);
    platform::log::debug(kLogPrefix, QStringLiteral("setUserRoleFromGroups: group name ") + name);
    SharedPref::saveString(PrefKeys::userGroupKey, name);
    role.set(userRoleFromGroupName(name));
    roleKnown.set(true);
    platform::log::debug(kLogPrefix,
                         QStringLiteral("setUserRoleFromGroups: role ") + userRoleLabel(role()));
}

void AccessController::forgetRole()
{
    // Lowered before the role is reset, so that nobody takes the placeholder partner for a known
    // role. The stored userGroupKey is not touched here.
    roleKnown.set(false);
    role.set(UserRole::partner);
    groupName.set(QString());
}
