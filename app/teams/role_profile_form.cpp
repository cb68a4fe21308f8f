/*
 * Groups the permission catalogue for display and holds the edit state of one role. Hydration
 * copies the role's name, ids and stored record in once; the toggles then change the ids and mark
 * the "permissions" key. When the body is built, that mark decides whether the ids come from the
 * form or from the stored record.
 */
#include "app/teams/role_profile_form.h"

#include <QJsonArray>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The order here is also the display order of the groups, since the rank is the index in this
// list. Keys must be lower case, because humanise() lowers its input before comparing.
const QList<std::pair<QString, QString>> &roleProfileLabels()
{
    static const QList<std::pair<QString, QString>> labels{
        {u"contact"_s, u"Contact"_s},
        {u"lead"_s, u"Leads"_s},
        {u"leadlog"_s, u"Lead Log"_s},
        {u"dealsandopportunity"_s, u"Deals"_s},
        {u"task"_s, u"Task"_s},
        {u"taskassociation"_s, u"Task Association"_s},
        {u"company"_s, u"Companies"_s},
        {u"campaign"_s, u"Campaign"_s},
        {u"messagetemplate"_s, u"Message Template"_s},
        {u"formschema"_s, u"Form Schema"_s},
        {u"formsubmission"_s, u"Form Submission"_s},
        {u"list"_s, u"List"_s},
        {u"listrecord"_s, u"List Record"_s},
    };
    return labels;
}

int roleProfileRank(const QString &label)
{
    const auto &labels = roleProfileLabels();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        if (labels[i].second == label)
            return int(i);
    }
    // A label outside the list ranks after all 13 fixed ones, so such groups tie here and are
    // sorted by label.
    return int(labels.size());
}

} // namespace

namespace role_profile {

QString humanise(const QString &key)
{
    const QString lowered = key.toLower();
    for (const auto &[k, label] : roleProfileLabels()) {
        if (k == lowered)
            return label;
    }
    // The fixed keys are compared with separators in place, so "form_schema" misses "formschema"
    // and is spelled out here. It still reads "Form Schema" and so gets that label's rank, 9.
    QString spaced = lowered;
    spaced.replace(u'_', u' ').replace(u'-', u' ');
    QStringList words;
    for (const QString &word : spaced.split(u' ', Qt::SkipEmptyParts))
        words.append(word.left(1).toUpper() + word.mid(1));
    return words.join(u' ');
}

QList<RolePermissionGroup> groupedCatalog(const QList<AvailablePermission> &catalogue)
{
    QList<RolePermissionGroup> groups;
    for (const AvailablePermission &permission : catalogue) {
        const QString key = permission.contentType.model.trimmed();
        if (key.isEmpty())
            continue;
        // Keys are compared by letter case: "Lead" and "lead" make two groups, both labelled
        // "Leads".
        auto it = std::find_if(groups.begin(), groups.end(), [&](const RolePermissionGroup &g) { return g.key == key; });
        if (it == groups.end()) {
            groups.append({key, humanise(key), {}});
            // Appending may move the list's storage, so the iterator is taken anew.
            it = groups.end() - 1;
        }
        it->permissions.append(permission);
    }
    for (RolePermissionGroup &group : groups) {
        std::stable_sort(group.permissions.begin(), group.permissions.end(),
                         [](const AvailablePermission &a, const AvailablePermission &b) { return a.name < b.name; });
    }
    std::stable_sort(groups.begin(), groups.end(), [](const RolePermissionGroup &a, const RolePermissionGroup &b) {
        const int left = roleProfileRank(a.label);
        const int right = roleProfileRank(b.label);
        return left != right ? left < right : a.label < b.label;
    });
    return groups;
}

} // namespace role_profile

bool RoleProfileForm::maybeHydrate(const std::optional<RoleModel> &role, const QList<AvailablePermission> &catalogue)
{
    // A refusal changes nothing, so the call can be repeated when the other half arrives. An empty
    // catalogue counts as not arrived, because the expanded keys are made from it.
    if (m_hydrated || !role || role->id != m_roleId || catalogue.isEmpty())
        return false;
    name = role->name;
    m_stored = role->stored;
    edited.clear();
    selected.clear();
    for (const PermissionModel &permission : role->permissions) {
        if (!selected.contains(permission.id))
            selected.append(permission.id);
    }
    expanded.clear();
    for (const RolePermissionGroup &group : role_profile::groupedCatalog(catalogue))
        expanded.append(group.key);
    m_hydrated = true;
    return true;
}

void RoleProfileForm::togglePermission(qint64 id, bool on)
{
    edited.mark(u"permissions"_s);
    if (on && !selected.contains(id))
        selected.append(id);
    else if (!on)
        selected.removeAll(id);
}

void RoleProfileForm::toggleGroup(const RolePermissionGroup &group, bool on)
{
    for (const AvailablePermission &permission : group.permissions)
        togglePermission(permission.id, on);
}

void RoleProfileForm::toggleAll(const QList<AvailablePermission> &catalogue, bool on)
{
    // Marked here as well, because clearing, or an empty catalogue, never reaches
    // togglePermission().
    edited.mark(u"permissions"_s);
    if (!on) {
        // Withdraws ids the catalogue does not list too, whereas switching on adds only those it
        // does.
        selected.clear();
        return;
    }
    for (const AvailablePermission &permission : catalogue)
        togglePermission(permission.id, true);
}

// Counts ids of this group only, so comparing the result with the group's size tells none, some or
// all.
int RoleProfileForm::grantedIn(const RolePermissionGroup &group) const
{
    return int(std::count_if(group.permissions.cbegin(), group.permissions.cend(),
                             [this](const AvailablePermission &p) { return selected.contains(p.id); }));
}

edit_body::EditBody RoleProfileForm::body() const
{
    edit_body::EditBody body(m_stored, edited);
    body.set(u"id"_s, QString::number(m_roleId));
    body.put(u"name"_s, name.trimmed());
    if (body.changed(u"permissions"_s)) {
        QJsonArray ids;
        for (qint64 id : selected)
            ids.append(id);
        body.set(u"permissions"_s, ids);
    } else {
        // Taken from the record and not from `selected`, which dropped duplicates while filling.
        body.set(u"permissions"_s, storedPermissionIds(m_stored));
    }
    return body;
}
