#pragma once

// The signed-in user's role for the whole run. The group name it came from
// is kept in the preferences store (userGroupKey), so the role is known again
// at the next start before any request has been answered. Screens read
// `role` or the permission getters and watch `role` to follow changes.
//
// Until a stored group name, the sign-in answer or the user self-detail has
// told the role, `roleKnown` is false and `role` holds its placeholder
// (partner): what depends on the role (the shell's sidebar and tabs, the
// partner scope of the lead lists) waits for `roleKnown`.

#include "app/auth/access/user_role.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QString>

class AccessController : public platform::Controller
{
    Q_OBJECT

public:
    explicit AccessController(QObject *parent = nullptr);

    // The registered controller, or a new one registered for the whole run
    // (it then starts loading the stored role).
    static AccessController &ensureRegistered();

    platform::Rx<UserRole> role{UserRole::partner};
    platform::Rx<bool> roleKnown{false};
    // The group name the present role was derived from.
    platform::RxString groupName;

    // Takes the role from the stored group name; with none stored both
    // fields stay as they are.
    QCoro::Task<void> loadUserRole();

    // `groups`: the "groups" list of the user self-detail answer; only the
    // first element counts. An empty list makes the role partner and keeps
    // the group name and the stored key. Otherwise the first element's
    // "name" (missing or null: "") becomes the group name, is stored, and
    // gives the role. Throws std::invalid_argument, changing nothing, when
    // the first element is not an object or its name has no text form.
    QCoro::Task<void> setUserRoleFromGroups(QJsonArray groups);

    // Sign-out: the role is forgotten until the next user's is known.
    void forgetRole();

    bool isMasterAdmin() const { return role() == UserRole::masterAdmin; }
    bool isAdmin() const { return role() == UserRole::admin; }
    bool isSubAdmin() const { return role() == UserRole::subAdmin; }
    bool isPartner() const { return role() == UserRole::partner; }
    bool canManageTeams() const { return isMasterAdmin() || isAdmin(); }
    bool canManagePartners() const { return isMasterAdmin() || isAdmin(); }
    bool canViewDashboard() const { return isMasterAdmin() || isAdmin() || isSubAdmin(); }
    bool canAddCompanyToList() const { return isMasterAdmin() || isAdmin() || isSubAdmin(); }

protected:
    void onInit() override;
};
