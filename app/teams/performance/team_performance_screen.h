#pragma once

// "/team-performance": the small-screen list of every member's leads, deals
// and win rate. The rows and their paging are the dashboard's; the page's
// controller adds a name search over the rows loaded, the list's refresh
// state and a loading flag that follows the dashboard's.

#include "app/dashboard/dashboard_models.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QPointer>
#include <QWidget>

class AppSmartRefresh;
class DashboardController;
class FloatingHeader;
class QVBoxLayout;

class TeamPerformanceController : public platform::Controller
{
    Q_OBJECT
public:
    TeamPerformanceController();

    // The dashboard whose rows the page shows; none once it has gone.
    QPointer<DashboardController> dashboardController;
    platform::RxString searchController;
    platform::RxString searchText;
    platform::RxBool isLoading{false};

    QList<TeamMember> filteredTeamMembers() const;
    int totalTeamCount() const;
    void onSearchChanged(const QString &text);
    QCoro::Task<void> onRefresh();
    QCoro::Task<void> onLoading();

protected:
    void onInit() override;
};

// The route's binding: a controller of its own for the route.
struct TeamPerformanceBinding {
    static void dependencies();
};

// One member's card.
class TeamPerformanceListTile : public QFrame
{
    Q_OBJECT
public:
    explicit TeamPerformanceListTile(const TeamMember &member, QWidget *parent = nullptr);
};

class TeamPerformanceScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TeamPerformanceScreen(QWidget *parent = nullptr);

    // "placeholder", "empty" or "list"; the empty state's title.
    QString shownState() const { return m_state; }
    QString emptyTitle() const { return m_emptyTitle; }
    bool showsSearch() const;
    bool showsCount() const;
    AppSmartRefresh *smartRefresh() const { return m_smart; }
    FloatingHeader *searchHeader() const { return m_header; }

private:
    void rebuild();

    // The route's controller: it goes with the route, possibly before the
    // page does.
    QPointer<TeamPerformanceController> m_ctrl;
    QWidget *m_search = nullptr;
    FloatingHeader *m_header = nullptr;
    QWidget *m_count = nullptr;
    QVBoxLayout *m_list = nullptr;
    AppSmartRefresh *m_smart = nullptr;
    QString m_state;
    QString m_emptyTitle;
    bool m_listed = false; // rows were on show: a reload keeps the search row
};
