/*
 * Runs the small-screen team performance page: a route controller that borrows the dashboard's
 * rows, a card widget for one member, and the page that stacks those cards under a search row and
 * a count. The rows stay in the dashboard; the controller only narrows them by name and passes
 * refresh and next-page pulls back to it. The page watches the dashboard's rows, paging and
 * failure along with the controller's flag and search text, and a change in one of them runs
 * rebuild(), which draws the list area anew from the current values. The controller can go before
 * the page, so callbacks hold guarded pointers and rebuild() stops once the controller is closed.
 */
#include "app/teams/performance/team_performance_screen.h"
#include "platform/text/plain_labels.h"

#include "app/dashboard/dashboard_controller.h"
#include "app/dashboard/desktop/dashboard_screen_desktop.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/lists/table/showing_list_count.h"
#include "app/teams/performance/team_performance_rules.h"
#include "app/ui_kit/skeletons/small_list_shimmers.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/scroll_hold.h"

#include "platform/locator/locator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

using namespace Qt::StringLiterals;
namespace perf = team_performance;

TeamPerformanceController::TeamPerformanceController()
    : dashboardController(&DashboardController::findOrPut())
{
}

void TeamPerformanceController::onInit()
{
    if (!dashboardController)
        return;
    // The flag is copied first and then followed, because a load may already be out when the route
    // opens and its start would otherwise go unseen.
    isLoading.set(dashboardController->isTeamLoading());
    dashboardController->isTeamLoading.watch(this, [this](bool loading) { isLoading.set(loading); });
}

// Works on the rows loaded so far, so a member on a page not yet fetched isn't found until that
// page arrives.
QList<TeamMember> TeamPerformanceController::filteredTeamMembers() const
{
    if (!dashboardController)
        return {};
    return perf::matchingNames(dashboardController->teamMembers.values(), searchText());
}

int TeamPerformanceController::totalTeamCount() const
{
    return dashboardController ? dashboardController->totalTeamMembers() : 0;
}

void TeamPerformanceController::onSearchChanged(const QString &text)
{
    // Trimming makes a search of spaces count as empty, which rebuild() relies on to tell "no
    // members" from "no results".
    searchText.set(text.trimmed());
}

QCoro::Task<void> TeamPerformanceController::onRefresh()
{
    // The coroutine keeps its own guarded pointer and reads nothing of the controller after the
    // await, so the route may close while the fetch is out.
    const QPointer<DashboardController> dashboard = dashboardController;
    if (dashboard)
        co_await dashboard->fetchTeamPerformance();
}

// The same fetch as onRefresh(), but with true passed: this is the list's load-more pull.
QCoro::Task<void> TeamPerformanceController::onLoading()
{
    const QPointer<DashboardController> dashboard = dashboardController;
    if (dashboard)
        co_await dashboard->fetchTeamPerformance(true);
}

void TeamPerformanceBinding::dependencies()
{
    // Puts a controller for the route into the locator, where the page's constructor looks it up
    // before making one itself.
    platform::Locator::instance().put(std::make_unique<TeamPerformanceController>());
}

namespace {

QLabel *teamPerfTileText(const QString &text, int px, int weight, const QColor &color)
{
    auto *label = new QLabel(text);
    // Plain text keeps a label from reading its string as markup.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(u"color:%1;font-size:%2px;font-weight:%3;background:transparent;"_s
        .arg(color.name(), QString::number(px), QString::number(weight)));
    return label;
}

} // namespace

// Builds the card once from the member passed in. It doesn't follow later changes; rebuild() makes
// new cards instead.
TeamPerformanceListTile::TeamPerformanceListTile(const TeamMember &member, QWidget *parent) : QFrame(parent)
{
    setObjectName(u"teamPerformanceTile"_s);
    setStyleSheet(u"#teamPerformanceTile{background:white;border-radius:4px;}"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(10);
    const QColor colour = dashboard_looks::avatarColor(member.id);
    const QString name = member.name.trimmed();
    // Only an ASCII letter is used as the initial: "anna" gives "A", while "7up", "Émile" or a
    // blank name give an empty avatar name with a white foreground.
    const bool letter = !name.isEmpty() && name.at(0).unicode() < 128 && name.at(0).isLetter();
    CircularCommonWidget::Params avatar;
    avatar.radius = 20;
    avatar.name = letter ? name.left(1).toUpper() : QString();
    // The avatar draws the letter in this colour on the same at low opacity.
    avatar.backgroundColor = colour;
    avatar.foregroundColor = letter ? colour : QColor(Qt::white);
    row->addWidget(new CircularCommonWidget(avatar));
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    // One line, cut with "…" where the card is too narrow for the name.
    auto *nameLabel = new ElidedLabel(name);
    nameLabel->setObjectName(u"memberName"_s);
    nameLabel->setStyleSheet(u"color:#1B1B1B;font-size:16px;font-weight:600;background:transparent;"_s);
    // With the Ignored policy the name's full length doesn't ask for width, so a long name is cut
    // rather than widening the card.
    nameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    left->addWidget(nameLabel);
    left->addWidget(teamPerfTileText(QString::number(member.leads) + u" Leads"_s, 12, 500, QColor(0x677489)));
    // Stretch 2 here against 1 for the right column shares the spare width two to one in favour of
    // the name.
    row->addLayout(left, 2);
    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    // Without deals there is nothing to take a rate of, so the card shows "-NA-" rather than "0%".
    // With 3 won of 8 the second line reads "3/8 Deals", the 3 in bold.
    if (member.dealsCreated != 0) {
        auto *rate = teamPerfTileText(perf::winRateText(member.winRate), 16, 600, dashboard_looks::winRateColor(member.winRate));
        rate->setObjectName(u"winRate"_s);
        rate->setAlignment(Qt::AlignRight);
        right->addWidget(rate);
        // Rich text is needed for the bold count; only numbers are put into the markup, never a
        // member's own text.
        auto *deals = platform::richLabel(u"<b>%1</b>/%2 Deals"_s.arg(QString::number(member.dealsWon),
                                                                      QString::number(member.dealsCreated)));
        deals->setStyleSheet(u"color:#677489;font-size:12px;font-weight:500;"_s);
        deals->setAlignment(Qt::AlignRight);
        right->addWidget(deals);
    } else {
        auto *none = teamPerfTileText(u"-NA-"_s, 12, 600, QColor(0x677489));
        // Both branches use the same object name, so a lookup of "winRate" finds the label
        // whichever one was built.
        none->setObjectName(u"winRate"_s);
        none->setAlignment(Qt::AlignRight);
        right->addWidget(none);
    }
    row->addLayout(right, 1);
}

// Takes the controller the route's binding registered, or registers one if there is none. Widgets
// are built first, then the watches, then the first rebuild(), which needs m_header, m_count and
// m_list to exist.
TeamPerformanceScreen::TeamPerformanceScreen(QWidget *parent)
    : QWidget(parent)
    , m_ctrl(&platform::Locator::instance().findOrPut<TeamPerformanceController>(
          [] { return std::make_unique<TeamPerformanceController>(); }))
{
    setObjectName(u"TeamPerformanceScreen"_s);
    const auto [outer, scroll, content] = buildGreyScrollPage(this, u"Team Performance"_s, u"teamPerformanceContent"_s);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 12, 0, 24);
    column->setSpacing(8);
    // Copied into the callbacks below, which can still be called after the route's controller has
    // gone.
    const QPointer<TeamPerformanceController> ctrl = m_ctrl;
    DashboardController &dashboard = *m_ctrl->dashboardController;
    m_search = new InlineSearchBar(
        m_ctrl->searchController,
        [ctrl](const QString &text) {
            if (ctrl)
                ctrl->onSearchChanged(text);
        },
        u"Search"_s, [] {}, true);
    m_search->setObjectName(u"teamPerformanceSearch"_s);
    // The search floats: it scrolls away with the rows and slides back on
    // the way up.
    auto *searchBlock = new QWidget;
    searchBlock->setObjectName(u"teamPerformanceSearchBlock"_s);
    searchBlock->setAttribute(Qt::WA_StyledBackground);
    searchBlock->setStyleSheet(u"#teamPerformanceSearchBlock{background:#F7F7F7;}"_s);
    auto *searchRow = new QHBoxLayout(searchBlock);
    searchRow->setContentsMargins(14, 4, 14, 4);
    searchRow->addWidget(m_search);
    m_header = new FloatingHeader(scroll, searchBlock);
    column->addWidget(m_header->slot());
    // The count is the dashboard's total, not the number of cards, so a search doesn't change it.
    auto *count = new ShowingListCount([ctrl] { return ctrl ? ctrl->totalTeamCount() : 0; }, u"Team Performance"_s, true, false);
    count->follow(dashboard.totalTeamMembers);
    auto *countRow = new QWidget;
    auto *countLayout = new QHBoxLayout(countRow);
    countLayout->setContentsMargins(14, 0, 16, 0);
    countLayout->addWidget(count);
    m_count = countRow;
    column->addWidget(m_count);
    m_list = new QVBoxLayout;
    m_list->setContentsMargins(14, 0, 14, 0);
    m_list->setSpacing(8);
    column->addLayout(m_list, 1);
    scroll->setWidget(content);

    // The dashboard holds the rows and their paging; the pulls go through
    // the route's controller while it lives.
    SmartRefreshLoads loads;
    loads.guard = ctrl;
    loads.refresh = [ctrl] { return ctrl->onRefresh(); };
    loads.loadMore = [ctrl] { return ctrl->onLoading(); };
    // Paging follows the dashboard's own flags, since the controller mirrors only the first of
    // them.
    followNextPages(loads, &dashboard.isTeamLoading, &dashboard.isTeamLoadingMore, &dashboard.hasMoreTeam,
                    &dashboard.teamFailure);
    m_smart = new AppSmartRefresh(scroll, std::move(loads));
    outer->addWidget(m_smart, 1);

    // The dashboard outlives the route: once the route's controller is gone
    // its changes rebuild nothing.
    dashboard.teamMembers.watch(this, [this] { rebuild(); });
    dashboard.hasMoreTeam.watch(this, [this] { rebuild(); });
    dashboard.teamFailure.watch(this, [this] { rebuild(); });
    // The loading state is watched on the controller's copy, the same one rebuild() reads.
    m_ctrl->isLoading.watch(this, [this] { rebuild(); });
    m_ctrl->searchText.watch(this, [this] { rebuild(); });
    rebuild();
}

bool TeamPerformanceScreen::showsSearch() const
{
    return m_header->isVisible();
}

bool TeamPerformanceScreen::showsCount() const
{
    return !m_count->isHidden();
}

// Picks one state in a fixed order: placeholder, failure, empty, list. The search row and count
// are settled first, because the earlier states return early.
void TeamPerformanceScreen::rebuild()
{
    // Closed with its route: the page, deleted later, shows what it showed.
    if (!m_ctrl || m_ctrl->isClosed() || !m_ctrl->dashboardController)
        return;
    const auto &dashboard = *m_ctrl->dashboardController;
    const QList<TeamMember> shown = m_ctrl->filteredTeamMembers();
    // A reload of rows on show keeps the search row, and the focus in it.
    m_header->setVisible(!m_ctrl->searchText().isEmpty() || (!m_ctrl->isLoading() && !dashboard.teamMembers.isEmpty())
                         || (m_ctrl->isLoading() && m_listed));
    m_count->setVisible(!m_ctrl->isLoading() && !shown.isEmpty());
    // A first page empties the list: the place waits for its rows.
    const ColumnRefill refill(m_list, m_ctrl->isLoading() && dashboard.teamMembers.isEmpty() ? ColumnRefill::Placeholder
                                                                                           : ColumnRefill::Rows);
    m_emptyTitle.clear();
    // Leaves m_listed as it was: after a list it stays true, and that keeps the search row through
    // the reload.
    if (m_ctrl->isLoading() && dashboard.teamMembers.isEmpty()) {
        m_state = u"placeholder"_s;
        m_list->addWidget(new ContactsCompaniesListShimmer(10));
        return;
    }
    const QPointer<TeamPerformanceController> ctrl = m_ctrl;
    // A failure takes the place only when there are no rows. If a later load fails, the rows
    // already loaded stay on show.
    if (dashboard.teamMembers.isEmpty()
        && dtPlaceSectionFailure(m_list, u"team performance"_s, dashboard.teamFailure(), [ctrl] {
               if (ctrl)
                   [[maybe_unused]] auto loading = ctrl->onRefresh();
           })) {
        m_state = u"failed"_s;
        m_listed = false;
        return;
    }
    if (shown.isEmpty()) {
        m_state = u"empty"_s;
        m_listed = false;
        EmptyStateWidget::Options options;
        options.imagePath = u"assets/svg/lead_tab.svg"_s;
        // The search text tells the two empty cases apart: without it the team has no rows, with
        // it the name matched none of those loaded.
        if (m_ctrl->searchText().isEmpty()) {
            m_emptyTitle = u"No Team Members found"_s;
            options.description = u"There are no team members to display at the moment."_s;
        } else {
            m_emptyTitle = u"No results for '"_s + m_ctrl->searchText() + u"'"_s;
            options.description = u"Try searching with a different name."_s;
        }
        m_list->addWidget(new EmptyStateWidget(m_emptyTitle, options), 1);
        return;
    }
    m_state = u"list"_s;
    m_listed = true;
    for (const TeamMember &member : shown)
        m_list->addWidget(new TeamPerformanceListTile(member));
    // Takes up the spare height, so a few cards stay at the top instead of spreading out.
    m_list->addStretch(1);
}
