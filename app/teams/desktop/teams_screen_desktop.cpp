#include "app/teams/desktop/teams_screen_desktop.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_page_chrome.h"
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

bool isAdmin(const Team &team)
{
    const QString type = team.userType.toLower();
    return type.contains(u"admin") || type.contains(u"master");
}

int statusTotal(const Team &team)
{
    return team.statusCounts.willingToMeet + team.statusCounts.notStarted + team.statusCounts.inProgress;
}

namespace {

template <typename Row, typename Key>
QList<Row> teamsDesktopSorted(QList<Row> rows, Key key, bool ascending)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const Row &a, const Row &b) {
        return ascending ? key(a) < key(b) : key(b) < key(a);
    });
    return rows;
}

} // namespace

QList<Team> sortedTeams(QList<Team> rows, const QString &key, bool ascending)
{
    const auto byText = [&](QString (*text)(const Team &)) { return teamsDesktopSorted(rows, text, ascending); };
    if (key == u"name")
        return byText([](const Team &t) { return t.name.toLower(); });
    if (key == u"company")
        return byText([](const Team &t) { return t.businessName.toLower(); });
    if (key == u"email")
        return byText([](const Team &t) { return t.email.toLower(); });
    if (key == u"role")
        return byText([](const Team &t) { return t.userType.toLower(); });
    if (key == u"phone")
        return byText([](const Team &t) { return t.contact; });
    if (key == u"country")
        return byText([](const Team &t) { return t.country.toLower(); });
    if (key == u"created")
        return byText([](const Team &t) { return t.createdOn; });
    if (key == u"leads")
        return teamsDesktopSorted(rows, [](const Team &t) { return t.leadsCount; }, ascending);
    if (key == u"status")
        return teamsDesktopSorted(rows, &statusTotal, ascending);
    return rows;
}

QList<RoleModel> sortedRoles(QList<RoleModel> rows, const QString &key, bool ascending)
{
    if (key == u"name")
        return teamsDesktopSorted(rows, [](const RoleModel &r) { return r.name.toLower(); }, ascending);
    if (key == u"perm")
        return teamsDesktopSorted(rows, [](const RoleModel &r) { return r.permissions.size(); }, ascending);
    return rows;
}

QString createdText(const QString &iso)
{
    if (iso.trimmed().isEmpty())
        return u"—"_s;
    const auto parsed = IsoDate::parse(iso);
    return parsed ? parsed->instant().toLocalTime().toString(u"dd/MM/yyyy"_s) : iso;
}

} // namespace teams_desktop

namespace {

QString teamsDash(const QString &text)
{
    return text.trimmed().isEmpty() ? u"—"_s : text;
}

void teamsPush(const QString &pageId, const QString &title, const QVariantMap &args = {})
{
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->push(ShellPages::create(pageId, title, args), title);
}

template <typename T>
T &teamsDesktopController()
{
    auto &locator = platform::Locator::instance();
    if (!locator.isRegistered<T>())
        locator.lazyPut<T>([] { return std::make_unique<T>(); });
    return locator.find<T>();
}

// What one tab reads from and asks of its controller.
template <typename Row>
struct TeamsTabSource {
    platform::RxList<Row> *rows = nullptr;
    platform::RxBool *isLoading = nullptr;
    platform::RxBool *isLoadingMore = nullptr;
    platform::RxBool *hasMore = nullptr;
    platform::RxInt *total = nullptr;
    platform::RxList<qint64> *selected = nullptr;
    platform::RxString *searchBox = nullptr;
    std::function<void(const QString &)> onSearch;
    std::function<QCoro::Task<void>()> reload;
    std::function<QCoro::Task<void>()> loadMore;
    std::function<QCoro::Task<bool>()> deleteSelected;
    std::function<void()> clearSelection;
    std::function<void(qint64)> toggle;
    std::function<QList<Row>(QList<Row>, const QString &, bool)> sorted;
    std::function<void()> onFilter; // none: no filter button
    // Rows the page never deletes (the system roles).
    std::function<bool(const Row &)> locked;
    platform::RxList<AppliedFilter> *chips = nullptr;
    AppliedFilterRemove removeChip;
    std::function<void()> clearChips;
    QList<DtColumn<Row>> columns;
    DtFrozenTableOptions table;
    QString emptyText, emptyPageText, plural, singular;
};

template <typename Row>
class TeamsTab final : public TeamsTabBase
{
public:
    explicit TeamsTab(TeamsTabSource<Row> source) : m_src(std::move(source))
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto *toolbar = new DtSearchToolbar(
            *m_src.searchBox,
            [this](const QString &text) {
                m_src.onSearch(text);
                choosePage(1);
            },
            u"Search by name, email, phone, designation"_s, filterAction(),
            [this] {
                choosePage(1);
                [[maybe_unused]] auto loading = m_src.reload();
            });
        toolbar->filterButton()->setVisible(bool(m_src.onFilter));
        column->addWidget(toolbar);
        if (m_src.chips) {
            column->addWidget(new DtAppliedFiltersBar(*m_src.chips, m_src.removeChip, m_src.clearChips));
            m_src.chips->watch(this, [this] {
                if (m_page != 1)
                    choosePage(1);
            });
        }
        m_selection = new DtSelectionBar(
            0, [this] { m_src.clearSelection(); }, [this] { [[maybe_unused]] auto deleting = deleteSelected(); });
        column->addWidget(m_selection);

        m_model = new DtRowTableModel<Row>(this);
        QList<DtColumn<Row>> columns = m_src.columns;
        for (DtColumn<Row> &c : columns) {
            if (c.kind == DtCellKind::Actions) {
                for (auto &action : c.actions) {
                    if (action.glyph == DtGlyph::Delete && !action.onTap) {
                        action.onTap = [this](const Row &row) {
                            if (m_src.locked && m_src.locked(row))
                                return;
                            [[maybe_unused]] auto deleting = deleteRow(row.id);
                        };
                    }
                }
            }
        }
        m_model->setColumns(columns);
        m_model->setRowsComeSorted(true);
        m_model->setSortHandler([this](const QString &key) { sortBy(key); });
        m_model->setSelection([this](const Row &row) { return m_src.selected->values().contains(row.id); },
                              [this](const Row &row) { m_src.toggle(row.id); });
        m_model->setToggleAllHandler([this](bool) { toggleAllShown(); });
        m_table = new DtFrozenTableShell(m_model, m_src.table);
        auto *areaHolder = new QWidget;
        m_area = new QStackedLayout(areaHolder);
        m_shimmer = new DtListShimmer(m_pageSize, true);
        m_empty = new QLabel;
        m_empty->setObjectName(u"teamsEmpty"_s);
        m_empty->setAlignment(Qt::AlignCenter);
        m_empty->setStyleSheet(u"color:#6B7280;font-size:14px;"_s);
        m_area->addWidget(m_table);
        m_area->addWidget(m_shimmer);
        m_area->addWidget(m_empty);
        column->addWidget(areaHolder, 1);
        m_footer = new DtTableFooter(
            *m_src.total, m_pageSize, m_page, [this](int size) { choosePageSize(size); },
            [this](int page) { choosePage(page); }, 20);
        column->addWidget(m_footer);

        m_src.rows->watch(this, [this] { rebuild(); });
        m_src.isLoading->watch(this, [this] { rebuild(); });
        m_src.selected->watch(this, [this] { showSelection(); });
        showSelection();
        rebuild();
    }

    std::function<void()> filterAction() const
    {
        if (m_src.onFilter)
            return m_src.onFilter;
        return [] {};
    }

    int page() const override { return m_page; }
    int pageSize() const override { return m_pageSize; }
    QWidget *table() const override { return m_table; }
    QString emptyText() const override { return m_empty->text(); }
    QString shownState() const override
    {
        if (m_area->currentWidget() == m_table)
            return u"table"_s;
        return m_area->currentWidget() == m_shimmer ? u"placeholder"_s : u"empty"_s;
    }

    QList<qint64> shownIds() const override
    {
        QList<qint64> ids;
        for (const Row &row : slice())
            ids.append(row.id);
        return ids;
    }

    void toggleAllShown() override
    {
        const QList<qint64> ids = shownIds();
        const QList<qint64> &selected = m_src.selected->values();
        const bool all = !ids.isEmpty()
                         && std::all_of(ids.cbegin(), ids.cend(), [&](qint64 id) { return selected.contains(id); });
        for (qint64 id : ids) {
            if (all == m_src.selected->values().contains(id))
                m_src.toggle(id);
        }
    }

    void sortBy(const QString &key) override
    {
        m_model->setSort(dtNextSort(m_model->sort(), key));
        rebuild();
    }

    void choosePage(int page) override
    {
        m_page = std::max(1, page);
        m_footer->setCurrentPage(m_page);
        rebuild();
        [[maybe_unused]] auto loading = ensureLoadedForPage(m_page);
    }

    void choosePageSize(int size) override
    {
        if (size == m_pageSize)
            return;
        m_page = dtPageAfterSizeChange(m_page, m_pageSize, size, (*m_src.total)());
        m_pageSize = size;
        m_footer->setPageSize(size);
        m_footer->setCurrentPage(m_page);
        rebuild();
        [[maybe_unused]] auto loading = ensureLoadedForPage(m_page);
    }

private:
    QList<Row> slice() const
    {
        const QList<Row> sorted = m_src.sorted(m_src.rows->values(), m_model->sort().key, m_model->sort().ascending);
        const qsizetype start = qsizetype(m_page - 1) * m_pageSize;
        return start >= sorted.size() ? QList<Row>() : sorted.mid(start, m_pageSize);
    }

    void showSelection()
    {
        m_selection->setCount(int(m_src.selected->size()));
        m_selection->setVisible(!m_src.selected->isEmpty());
        m_model->refreshSelection();
    }

    void rebuild()
    {
        if ((*m_src.isLoading)() && m_src.rows->isEmpty()) {
            m_area->setCurrentWidget(m_shimmer);
            return;
        }
        if (m_src.rows->isEmpty()) {
            m_empty->setText(m_src.emptyText);
            m_area->setCurrentWidget(m_empty);
            return;
        }
        const QList<Row> rows = slice();
        if (rows.isEmpty()) {
            m_empty->setText(m_src.emptyPageText);
            m_area->setCurrentWidget(m_empty);
            return;
        }
        m_model->setRows(rows);
        m_area->setCurrentWidget(m_table);
    }

    QCoro::Task<void> ensureLoadedForPage(int page)
    {
        const QPointer<TeamsTabBase> self(this);
        while (self && m_src.rows->size() < qsizetype(page) * m_pageSize) {
            if (!(*m_src.hasMore)() || (*m_src.isLoadingMore)())
                co_return;
            const qsizetype before = m_src.rows->size();
            co_await m_src.loadMore();
            // A load that adds nothing (a failure among them) ends the series.
            if (!self || m_src.rows->size() == before)
                co_return;
        }
    }

    QCoro::Task<void> deleteSelected()
    {
        const QPointer<TeamsTabBase> self(this);
        const int count = int(m_src.selected->size());
        const QString plural = m_src.plural;
        const QString singular = m_src.singular;
        if (count == 0 || !co_await dtConfirmBulkDelete(this, count, plural, singular) || !self)
            co_return;
        co_await m_src.deleteSelected();
    }

    QCoro::Task<void> deleteRow(qint64 id)
    {
        const QList<qint64> only{id};
        m_src.selected->assignAll(only);
        const QPointer<TeamsTabBase> self(this);
        const QString plural = m_src.plural;
        const QString singular = m_src.singular;
        const bool confirmed = co_await dtConfirmBulkDelete(this, 1, plural, singular);
        if (!self)
            co_return;
        if (!confirmed) {
            m_src.clearSelection();
            co_return;
        }
        co_await m_src.deleteSelected();
    }

    TeamsTabSource<Row> m_src;
    int m_page = 1;
    int m_pageSize = 20;
    DtRowTableModel<Row> *m_model = nullptr;
    DtFrozenTableShell *m_table = nullptr;
    DtTableFooter *m_footer = nullptr;
    DtSelectionBar *m_selection = nullptr;
    QStackedLayout *m_area = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_shimmer = nullptr;
};

QList<DtColumn<Team>> teamsMemberColumns()
{
    using Column = DtColumn<Team>;
    const auto text = [](QString key, QString label, int width, QString (*value)(const Team &)) {
        return Column{.key = key, .label = label, .width = width, .text = value,
                      .lessThan = [](const Team &, const Team &) { return false; }};
    };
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
    const auto open = [](const RoleModel &role, bool editing) {
        if (editing && isSystemRoleName(role.name))
            return;
        teamsPush(u"RoleProfileScreenDesktop"_s, role.name, {{u"id"_s, role.id}, {u"isEditMode"_s, editing}});
    };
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
         .actions = {{DtGlyph::View, u"View"_s, QColor(0x2196F3), [open](const RoleModel &r) { open(r, false); }},
                     {DtGlyph::Edit, u"Edit"_s, QColor(0x2196F3), [open](const RoleModel &r) { open(r, true); }},
                     {DtGlyph::Delete, u"Delete"_s, QColor(0xEF4444), {}}},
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
    m_teams.searchController.set(m_teams.searchQuery());
    m_roles.searchController.set(m_roles.searchQuery());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    auto *headerHolder = new QWidget;
    m_headerHolder = new QVBoxLayout(headerHolder);
    m_headerHolder->setContentsMargins(0, 0, 0, 0);
    column->addWidget(headerHolder);

    auto *card = new QWidget;
    card->setObjectName(u"teamsCard"_s);
    card->setStyleSheet(u"#teamsCard{background:white;border:1px solid #E5E7EB;border-radius:10px;}"_s);
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 8, 0, 0);
    auto *stripHolder = new QWidget;
    m_stripHolder = new QVBoxLayout(stripHolder);
    m_stripHolder->setContentsMargins(16, 0, 16, 0);
    cardColumn->addWidget(stripHolder);
    auto *bodies = new QWidget;
    m_bodies = new QStackedLayout(bodies);
    cardColumn->addWidget(bodies, 1);
    column->addWidget(card, 1);

    TeamsController *teams = &m_teams;
    TeamsTabSource<Team> members;
    members.rows = &teams->teams;
    members.isLoading = &teams->isLoading;
    members.isLoadingMore = &teams->isLoadingMore;
    members.hasMore = &teams->hasMore;
    members.total = &teams->totalCount;
    members.selected = &teams->selectedTeamIds;
    members.searchBox = &teams->searchController;
    members.onSearch = [teams](const QString &text) { teams->onSearchChanged(text); };
    members.reload = [teams] { return teams->fetchTeams(); };
    members.loadMore = [teams] { return teams->fetchTeams(true); };
    members.deleteSelected = [teams] { return teams->deleteSelectedTeams(); };
    members.clearSelection = [teams] { teams->clearTeamSelection(); };
    members.toggle = [teams](qint64 id) { teams->toggleTeamSelection(id); };
    members.sorted = &teams_desktop::sortedTeams;
    members.onFilter = [this] { [[maybe_unused]] auto drawer = showTeamFilterDrawerDesktop(this); };
    members.chips = &teams->appliedFilters;
    members.removeChip = [teams](const QString &key, const QVariant &value) { teams->removeAppliedFilter(key, value); };
    members.clearChips = [teams] { teams->clearTeamFilter(); };
    members.columns = teamsMemberColumns();
    members.table = {.frozenWidth = 291, .scrollWidth = 1502, .frozenColumns = 2, .rowHeight = 52,
                     .headerHeight = 42, .borderless = true};
    members.emptyText = u"No team members yet"_s;
    members.emptyPageText = u"No teams on this page"_s;
    members.plural = u"team members"_s;
    members.singular = u"team member"_s;
    m_tabs.append(new TeamsTab<Team>(std::move(members)));

    RolesController *roles = &m_roles;
    TeamsTabSource<RoleModel> roleSource;
    roleSource.rows = &roles->roles;
    roleSource.isLoading = &roles->isLoading;
    roleSource.isLoadingMore = &roles->isLoadingMore;
    roleSource.hasMore = &roles->hasMore;
    roleSource.total = &roles->totalCount;
    roleSource.selected = &roles->selectedRoleIds;
    roleSource.searchBox = &roles->searchController;
    roleSource.onSearch = [roles](const QString &text) { roles->onSearchChanged(text); };
    roleSource.reload = [roles] { return roles->fetchRoles(); };
    roleSource.loadMore = [roles] { return roles->fetchRoles(true); };
    roleSource.deleteSelected = [roles] { return roles->deleteSelectedRoles(); };
    roleSource.clearSelection = [roles] { roles->clearRoleSelection(); };
    roleSource.toggle = [roles](qint64 id) { roles->toggleRoleSelection(id); };
    roleSource.sorted = &teams_desktop::sortedRoles;
    roleSource.locked = [](const RoleModel &role) { return isSystemRoleName(role.name); };
    roleSource.columns = teamsRoleColumns();
    roleSource.table = {.frozenWidth = 395, .scrollWidth = 400, .frozenColumns = 2, .rowHeight = 52,
                        .headerHeight = 42, .borderless = true};
    roleSource.emptyText = u"No roles yet"_s;
    roleSource.emptyPageText = u"No roles on this page"_s;
    roleSource.plural = u"roles"_s;
    roleSource.singular = u"role"_s;
    m_tabs.append(new TeamsTab<RoleModel>(std::move(roleSource)));
    for (TeamsTabBase *tab : std::as_const(m_tabs))
        m_bodies->addWidget(tab);
    switchTab(0);
}

TeamsScreenDesktop::~TeamsScreenDesktop() = default;

void TeamsScreenDesktop::makeTabStrip()
{
    delete m_strip;
    m_strip = new DtTabStrip(QList<DtTabItem>{{u"Teams"_s, {}}, {u"Roles"_s, {}}}, m_tab, [this](int index) {
        QMetaObject::invokeMethod(this, [this, index] { switchTab(index); }, Qt::QueuedConnection);
    });
    m_stripHolder->addWidget(m_strip);
    delete m_header;
    m_add = new DtPrimaryButton(DtGlyph::Plus, m_tab == 0 ? u"Add New Team"_s : u"Add New Role"_s,
                                [this] { addPressed(); });
    m_header = new DtListHeader(u"Manage Teams"_s, u"Browse, search, and manage teams"_s, QList<QWidget *>{m_add});
    m_headerHolder->addWidget(m_header);
}

void TeamsScreenDesktop::switchTab(int index)
{
    m_tab = std::clamp(index, 0, 1);
    makeTabStrip();
    m_bodies->setCurrentIndex(m_tab);
}

void TeamsScreenDesktop::addPressed()
{
    if (m_tab == 0) {
        teamsPush(u"AddTeamMemberScreenDesktop"_s, u"Add Team Member"_s);
        return;
    }
    if (auto *router = platform::Router::instance())
        router->toNamed(u"/add-edit-role"_s);
}
