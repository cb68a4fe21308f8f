#pragma once

// The desktop "Teams" page: the members and the roles, each tab a
// searchable, sortable table paged over the rows its controller has loaded,
// with row selection and deletion. Moving members and assigning them to
// business accounts belong to the small-screen page.

#include "app/teams/role_model.h"
#include "app/teams/team_model.h"

#include "app/lists/table/dt_paged_tab.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

// One tab of the page (the shared desktop list tab).
using TeamsTabBase = DtPagedTabBase;

class TeamsController;
class RolesController;
class QStackedLayout;
class QVBoxLayout;
class DtPrimaryButton;

namespace teams_desktop {
// A member is an admin when its user type holds "admin" or "master" in any
// case.
bool isAdmin(const Team &team);
// The three status counts added up.
int statusTotal(const Team &team);
// Members and roles in the order of a column's sort key; an unknown key
// keeps the order given.
QList<Team> sortedTeams(QList<Team> rows, const QString &key, bool ascending);
QList<RoleModel> sortedRoles(QList<RoleModel> rows, const QString &key, bool ascending);
// "dd/MM/yyyy" in local time; "—" when empty; the text unchanged when it is
// not an ISO date.
QString createdText(const QString &iso);
// The white card of a member list page, named `name`: the holder of its tab
// strip over the stacked tab bodies.
struct MemberPageCard {
    QWidget *card = nullptr;
    QVBoxLayout *stripHolder = nullptr;
    QStackedLayout *bodies = nullptr;
};
MemberPageCard memberPageCard(const QString &name);
} // namespace teams_desktop

class TeamsScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("TeamsScreenDesktop");

    explicit TeamsScreenDesktop(QWidget *parent = nullptr);
    ~TeamsScreenDesktop() override;

    int tabIndex() const { return m_tab; }
    void switchTab(int index);
    // The tab bodies: 0 members, 1 roles.
    TeamsTabBase *tab(int index) const { return m_tabs.value(index); }

private:
    void makeTabStrip();
    void addPressed();

    TeamsController &m_teams;
    RolesController &m_roles;
    int m_tab = 0;
    QList<TeamsTabBase *> m_tabs;
    QStackedLayout *m_bodies = nullptr;
    QVBoxLayout *m_stripHolder = nullptr;
    QWidget *m_strip = nullptr;
    DtPrimaryButton *m_add = nullptr;
    QVBoxLayout *m_headerHolder = nullptr;
    QWidget *m_header = nullptr;
};
