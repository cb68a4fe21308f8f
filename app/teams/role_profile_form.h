#pragma once

// The form of the desktop role page: the permission catalogue grouped by
// model, the granted ids of the role shown, and the one-time fill from the
// role and the catalogue in whichever order they arrive.

#include "app/core/edit_body.h"
#include "app/teams/role_model.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

struct RolePermissionGroup {
    QString key;
    QString label;
    QList<AvailablePermission> permissions; // by name
};

namespace role_profile {
// The label of a model key: the fixed labels ("lead" reads "Leads"), else
// the words of the key capitalised ("form_schema" reads "Form Schema").
QString humanise(const QString &key);
// The catalogue by model, the fixed groups first in their order, the rest
// by label; permissions without a model are in no group.
QList<RolePermissionGroup> groupedCatalog(const QList<AvailablePermission> &catalogue);
} // namespace role_profile

class RoleProfileForm
{
public:
    explicit RoleProfileForm(qint64 roleId) : m_roleId(roleId) {}

    qint64 roleId() const { return m_roleId; }
    bool isHydrated() const { return m_hydrated; }
    // Fills the form once, from `role` when it is this form's role and the
    // catalogue is not empty. True when it filled it now.
    bool maybeHydrate(const std::optional<RoleModel> &role, const QList<AvailablePermission> &catalogue);

    QString name;
    QList<qint64> selected; // in the order granted
    QStringList expanded;

    void togglePermission(qint64 id, bool on);
    void toggleGroup(const RolePermissionGroup &group, bool on);
    void toggleAll(const QList<AvailablePermission> &catalogue, bool on);
    int grantedIn(const RolePermissionGroup &group) const;
    // {"id": the id as text, "name": the trimmed name, "permissions": the
    // granted ids}: the name and permissions as the role was loaded unless
    // the user changed them.
    edit_body::EditBody body() const;
    // The user's edits: the name typed, a permission granted or withdrawn.
    edit_body::EditedKeys edited;

private:
    qint64 m_roleId;
    bool m_hydrated = false;
    StoredRecord m_stored;
};
