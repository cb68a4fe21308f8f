/*
 * Puts the team members and the roles on one page as two tabs, each a generic paged table fed by a
 * source of callbacks. The constructor fills the two sources from the controllers, the column
 * lists and the sort functions, then hands them to the tabs. Paging, selection and filters live in
 * the controllers; the page itself keeps the current tab and rebuilds the tab strip and header
 * when that changes. Column keys tie the parts together: a key in a column list must be spelled
 * the same in the matching sort function. Tab 0 is members and tab 1 is roles throughout.
 */
#include "app/teams/desktop/teams_screen_desktop.h"

#include "app/lists/table/dt_sorted_rows.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_paged_tab.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/dt_table_model.h"
#include "app/teams/desktop/team_filter_drawer.h"
#include "app/teams/roles_controller.h"
#include "app/teams/teams_controller.h"
#include "app/ui_kit/iso_date.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

// ---- Rules --------------------------------------------------------------------

namespace teams_desktop {

// Goes by part of the type's text, in any letter case: "Admin", "SUPERADMIN" and "Master user" all
// count, and so would any longer word that contains one of the two. An empty type gives false.
bool isAdmin(const Team &team)
{
    const QString type = team.userType.toLower();
    return type.contains(u"admin") || type.contains(u"master");
}

// Adds just these three counts, so 2, 3 and 4 give 9. The "Status Count" column and the sort by
// "status" both use it, which keeps the order in line with the numbers shown.
int statusTotal(const Team &team)
{
    return team.statusCounts.willingToMeet + team.statusCounts.notStarted + team.statusCounts.inProgress;
}

// Picks the sort value by column key and works on its own copy of the rows. A key without a
// branch, such as "admin" or "actions", returns the rows in the order they came. Names and similar
// texts are lowercased so that case does not split the order.
QList<Team> sortedTeams(QList<Team> rows, const QString &key, bool ascending)
{
    // Takes a plain function pointer, so the lambdas passed to it cannot capture anything. It
    // holds `rows` and `ascending` by reference, which is fine only because it is used before this
    // function returns.
    const auto byText = [&](QString (*text)(const Team &)) { return dtSortedRows(rows, text, ascending); };
    if (key == u"name")
        return byText([](const Team &t) { return t.name.toLower(); });
    if (key == u"company")
        return byText([](const Team &t) { return t.businessName.toLower(); });
    if (key == u"email")
        return byText([](const Team &t) { return t.email.toLower(); });
    if (key == u"role")
        return byText([](const Team &t) { return t.userType.toLower(); });
    // Compared as text, not as a number: "10" comes before "9".
    if (key == u"phone")
        return byText([](const Team &t) { return t.contact; });
    if (key == u"country")
        return byText([](const Team &t) { return t.country.toLower(); });
    // Sorts the stored text and not the parsed date, so the order follows time only where the
    // values share one format and one offset. The cell's dd/MM/yyyy text would not do:
    // "02/01/2024" would sort before "31/12/2023".
    if (key == u"created")
        return byText([](const Team &t) { return t.createdOn; });
    if (key == u"leads")
        return dtSortedRows(rows, [](const Team &t) { return t.leadsCount; }, ascending);
    if (key == u"status")
        return dtSortedRows(rows, &statusTotal, ascending);
    return rows;
}

QList<RoleModel> sortedRoles(QList<RoleModel> rows, const QString &key, bool ascending)
{
    if (key == u"name")
        return dtSortedRows(rows, [](const RoleModel &r) { return r.name.toLower(); }, ascending);
    // Orders by the number of permissions, the same figure the "Permissions Count" cell prints, so
    // 9 comes before 10 here.
    if (key == u"perm")
        return dtSortedRows(rows, [](const RoleModel &r) { return r.permissions.size(); }, ascending);
    return rows;
}

QString createdText(const QString &iso)
{
    if (iso.trimmed().isEmpty())
        return u"—"_s;
    // Text that does not parse is shown unchanged rather than hidden. The day is the local one: an
    // instant of 23:30 UTC on 31 January reads 01/02 on a machine two hours ahead of UTC.
    const auto parsed = IsoDate::parse(iso);
    return parsed ? parsed->instant().toLocalTime().toString(u"dd/MM/yyyy"_s) : iso;
}

// The card is returned without a parent, so the caller has to place it in a layout, which then
// takes ownership. The other two members are layouts inside it, to be filled by the caller, and
// live as long as the card does.
MemberPageCard memberPageCard(const QString &name)
{
    MemberPageCard parts;
    parts.card = new QWidget;
    parts.card->setObjectName(name);
    // The rule is bound to the object name set above, so the border and white ground stay on the
    // card itself and are not inherited by the widgets in it.
    parts.card->setStyleSheet(u"#%1{background:white;border:1px solid #E5E7EB;border-radius:10px;}"_s.arg(name));
    auto *cardColumn = new QVBoxLayout(parts.card);
    // A pixel inside the card's rule: the tab bodies draw over the card's
    // ground, not over its border.
    cardColumn->setContentsMargins(1, 8, 1, 1);
    auto *stripHolder = new QWidget;
    parts.stripHolder = new QVBoxLayout(stripHolder);
    parts.stripHolder->setContentsMargins(16, 0, 16, 0);
    cardColumn->addWidget(stripHolder);
    auto *bodies = new QWidget;
    parts.bodies = new QStackedLayout(bodies);
    cardColumn->addWidget(bodies, 1);
    return parts;
}

} // namespace teams_desktop

namespace {

QString teamsDash(const QString &text)
{
    // Trimming is for the test only; text that is not blank is returned with its spaces.
    return text.trimmed().isEmpty() ? u"—"_s : text;
}

void teamsPush(const QString &pageId, const QString &title, const QVariantMap &args = {})
{
    // Without a registered navigation controller the call does nothing, so a click on a name is
    // then simply without effect.
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->push(ShellPages::create(pageId, title, args), title);
}

// Registers a factory only when the type is not registered yet. A controller that already exists
// is used as it stands, so its search query and other state carry over to a newly opened page.
template <typename T>
T &teamsDesktopController()
{
    auto &locator = platform::Locator::instance();
    if (!locator.isRegistered<T>())
        locator.lazyPut<T>([] { return std::make_unique<T>(); });
    return locator.find<T>();
}

QList<DtColumn<Team>> teamsMemberColumns()
{
    using Column = DtColumn<Team>;
    // Shared form of the plain text columns. The comparison always answers false and so puts no
    // row before another; the actual order comes from sortedTeams(), which needs a branch for each
    // key used here.
    const auto text = [](QString key, QString label, int width, QString (*value)(const Team &)) {
        return Column{.key = key, .label = label, .width = width, .text = value,
                      .lessThan = [](const Team &, const Team &) { return false; }};
    };
    // The order of this list matters: the table freezes the first two entries, so the check box
    // and the name must stay in front. Blank values show a dash but are sorted by their raw text,
    // so they count as empty and not as "—".
    QList<Column> columns{
        {.key = u"select"_s, .label = QString(), .width = 44, .kind = DtCellKind::Check},
        {.key = u"name"_s, .label = u"Name"_s, .width = 200, .kind = DtCellKind::Avatar,
         .text = [](const Team &t) { return teamsDash(t.name); },
         .color = [](const Team &) { return QColor(0x2196F3); },
         .lessThan = [](const Team &, const Team &) { return false; },
         .onClick = [](const Team &t) { teamsPush(u"TeamProfileScreenDesktop"_s, t.name, {{u"memberId"_s, t.id}}); }},
        text(u"company"_s, u"Company"_s, 200, [](const Team &t) { return teamsDash(t.businessName); }),
        text(u"email"_s, u"Email"_s, 240, [](const Team &t) { return teamsDash(t.email); }),
        text(u"role"_s, u"Role"_s, 110, [](const Team &t) { return teamsDash(t.userType); }),
        text(u"phone"_s, u"Phone"_s, 140, [](const Team &t) { return teamsDash(t.contact); }),
        text(u"leads"_s, u"Total Leads"_s, 110, [](const Team &t) { return QString::number(t.leadsCount); }),
        text(u"status"_s, u"Status Count"_s, 130,
             [](const Team &t) { return QString::number(teams_desktop::statusTotal(t)); }),
        text(u"country"_s, u"Country"_s, 110, [](const Team &t) { return teamsDash(t.country); }),
        {.key = u"admin"_s, .label = u"Admin"_s, .width = 80, .kind = DtCellKind::StatusCircle,
         .align = Qt::AlignHCenter, .avatarSize = 22,
         .flag = [](const Team &t) { return std::optional<bool>(teams_desktop::isAdmin(t)); }},
        text(u"created"_s, u"Created At"_s, 130, [](const Team &t) { return teams_desktop::createdText(t.createdOn); }),
        {.key = u"actions"_s, .label = u"Actions"_s, .width = 90, .kind = DtCellKind::Actions,
         .align = Qt::AlignHCenter, .actions = {{DtGlyph::Delete, u"Delete"_s, QColor(0xEF4444), {}}},
         .actionsOnHover = false},
    };
    return columns;
}

QList<DtColumn<RoleModel>> teamsRoleColumns()
{
    using Column = DtColumn<RoleModel>;
    // View, Edit and a click on the name all open the same page; only the isEditMode argument
    // tells them apart.
    const auto open = [](const RoleModel &role, bool editing) {
        teamsPush(u"RoleProfileScreenDesktop"_s, role.name, {{u"id"_s, role.id}, {u"isEditMode"_s, editing}});
    };
    // The built-in roles are only viewed.
    const auto editable = [](const RoleModel &role) { return !isSystemRoleName(role.name); };
    // Edit and Delete carry the `editable` test, while View has none and so stays open to built-in
    // roles. As with the members, the comparisons give no order of their own; sortedRoles()
    // handles "name" and "perm".
    return {
        {.key = u"select"_s, .label = QString(), .width = 44, .kind = DtCellKind::Check},
        {.key = u"name"_s, .label = u"Name"_s, .width = 320,
         .text = [](const RoleModel &r) { return teamsDash(r.name); },
         .color = [](const RoleModel &) { return QColor(0x2196F3); },
         .lessThan = [](const RoleModel &, const RoleModel &) { return false; },
         .onClick = [open](const RoleModel &r) { open(r, false); }},
        {.key = u"perm"_s, .label = u"Permissions Count"_s, .width = 200,
         .text = [](const RoleModel &r) { return QString::number(r.permissions.size()); },
         .lessThan = [](const RoleModel &, const RoleModel &) { return false; }},
        {.key = u"actions"_s, .label = u"Actions"_s, .width = 130, .kind = DtCellKind::Actions,
         .align = Qt::AlignHCenter,
         .actions = {{DtGlyph::View, u"View"_s, QColor(0x2196F3), [open](const RoleModel &r) { open(r, false); }, {}},
                     {DtGlyph::Edit, u"Edit"_s, QColor(0x2196F3), [open](const RoleModel &r) { open(r, true); },
                      editable},
                     {DtGlyph::Delete, u"Delete"_s, QColor(0xEF4444), {}, editable}},
         .actionsOnHover = false},
    };
}

} // namespace

// ---- The page -------------------------------------------------------------------

TeamsScreenDesktop::TeamsScreenDesktop(QWidget *parent)
    : QWidget(parent), m_teams(teamsDesktopController<TeamsController>()),
      m_roles(teamsDesktopController<RolesController>())
{
    setObjectName(kPageId);
    // The controllers may already hold a query from earlier use, so the search fields are set to
    // it; otherwise a field could disagree with the rows listed.
    m_teams.searchController.set(m_teams.searchQuery());
    m_roles.searchController.set(m_roles.searchQuery());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    auto *headerHolder = new QWidget;
    m_headerHolder = new QVBoxLayout(headerHolder);
    m_headerHolder->setContentsMargins(0, 0, 0, 0);
    column->addWidget(headerHolder);

    const teams_desktop::MemberPageCard card = teams_desktop::memberPageCard(u"teamsCard"_s);
    m_stripHolder = card.stripHolder;
    m_bodies = card.bodies;
    column->addWidget(card.card, 1);

    // The callbacks below capture this pointer by value. Capturing the local variable by reference
    // would leave them dangling once the constructor returns, since the tab keeps them.
    TeamsController *teams = &m_teams;
    DtPagedTabSource<Team> members;
    bindPagedState(members, teams, teams->teams, teams->selectedTeamIds);
    members.reload = [teams] { return teams->fetchTeams(); };
    // The same fetch serves both cases: true asks for more rows, while the plain call above is the
    // reload.
    members.loadMore = [teams] { return teams->fetchTeams(true); };
    members.deleteSelected = [teams] { return teams->deleteSelectedTeams(); };
    members.clearSelection = [teams] { teams->clearTeamSelection(); };
    members.toggle = [teams](qint64 id) { teams->toggleTeamSelection(id); };
    members.sorted = &teams_desktop::sortedTeams;
    // The only member callback that captures the page, because the drawer needs a widget to open
    // over.
    members.onFilter = [this] { [[maybe_unused]] auto drawer = showTeamFilterDrawerDesktop(this); };
    members.chips = &teams->appliedFilters;
    members.removeChip = [teams](const QString &key, const QVariant &value) { teams->removeAppliedFilter(key, value); };
    members.clearChips = [teams] { teams->clearTeamFilter(); };
    members.columns = teamsMemberColumns();
    members.table = {.frozenWidth = 291, .scrollWidth = 1502, .frozenColumns = 2, .rowHeight = 52,
                     .headerHeight = 42, .borderless = true};
    members.emptyText = u"No team members yet"_s;
    members.emptyIcon = u"people_group"_s;
    members.emptyPageText = u"No teams on this page"_s;
    members.plural = u"team members"_s;
    members.singular = u"team member"_s;
    // The source is moved into the tab and must not be used afterwards, so every field has to be
    // set before this.
    m_tabs.append(new DtPagedTab<Team>(std::move(members)));

    RolesController *roles = &m_roles;
    DtPagedTabSource<RoleModel> roleSource;
    bindPagedState(roleSource, roles, roles->roles, roles->selectedRoleIds);
    roleSource.reload = [roles] { return roles->fetchRoles(); };
    roleSource.loadMore = [roles] { return roles->fetchRoles(true); };
    roleSource.deleteSelected = [roles] { return roles->deleteSelectedRoles(); };
    roleSource.clearSelection = [roles] { roles->clearRoleSelection(); };
    roleSource.toggle = [roles](qint64 id) { roles->toggleRoleSelection(id); };
    roleSource.sorted = &teams_desktop::sortedRoles;
    // The same test as the one that gates Edit and Delete in teamsRoleColumns(); change both
    // together, or a role could be locked in one place and open in the other.
    roleSource.locked = [](const RoleModel &role) { return isSystemRoleName(role.name); };
    roleSource.columns = teamsRoleColumns();
    // One plain table: the name column stands without a rule after it.
    roleSource.table = {.frozenWidth = 395, .scrollWidth = 400, .frozenColumns = 2, .rowHeight = 52,
                        .headerHeight = 42, .borderless = true, .divider = false};
    roleSource.emptyText = u"No roles yet"_s;
    roleSource.emptyIcon = u"admin_settings"_s;
    roleSource.emptyPageText = u"No roles on this page"_s;
    roleSource.plural = u"roles"_s;
    roleSource.singular = u"role"_s;
    m_tabs.append(new DtPagedTab<RoleModel>(std::move(roleSource)));
    // Adding them in list order makes a tab's position in the stack equal to its index in the
    // strip, which switchTab() relies on.
    for (TeamsTabBase *tab : std::as_const(m_tabs))
        m_bodies->addWidget(tab);
    // Builds the first strip and header too, so the holders and the stack must be in place before
    // it.
    switchTab(0);
}

TeamsScreenDesktop::~TeamsScreenDesktop() = default;

void TeamsScreenDesktop::makeTabStrip()
{
    delete m_strip;
    // The click is queued, because switchTab() comes back here and deletes this strip; done
    // directly, that would destroy it while its own callback is still running. With the page as
    // context, a queued call is dropped if the page goes first.
    m_strip = new DtTabStrip(QList<DtTabItem>{{u"Teams"_s, {}}, {u"Roles"_s, {}}}, m_tab, [this](int index) {
        QMetaObject::invokeMethod(this, [this, index] { switchTab(index); }, Qt::QueuedConnection);
    });
    m_stripHolder->addWidget(m_strip);
    // The header is made again because the add button's label depends on the tab. m_add is then
    // pointed at the new button, so no pointer to the old one is kept.
    delete m_header;
    m_add = new DtPrimaryButton(DtGlyph::Plus, m_tab == 0 ? u"Add New Team"_s : u"Add New Role"_s,
                                [this] { addPressed(); });
    m_header = new DtListHeader(u"Manage Teams"_s, u"Browse, search, and manage teams"_s, QList<QWidget *>{m_add});
    m_headerHolder->addWidget(m_header);
}

void TeamsScreenDesktop::switchTab(int index)
{
    // m_tab is set first, since makeTabStrip() reads it for the selected tab and the button label.
    // There is no early return for an unchanged index: the constructor's call with 0 has to build
    // everything.
    m_tab = std::clamp(index, 0, 1);
    makeTabStrip();
    m_bodies->setCurrentIndex(m_tab);
}

void TeamsScreenDesktop::addPressed()
{
    // The two forms open by different routes: the member form is pushed through the desktop
    // navigation, the role form through the router by its route name. If there is no router, the
    // button does nothing on the roles tab.
    if (m_tab == 0) {
        teamsPush(u"AddTeamMemberScreenDesktop"_s, u"Add Team Member"_s);
        return;
    }
    if (auto *router = platform::Router::instance())
        router->toNamed(u"/add-edit-role"_s);
}
