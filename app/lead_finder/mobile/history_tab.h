#pragma once

// Past runs in four views (all, manual, AI search, scheduled) over the one
// run list of FindLeadsController; a card opens the run's people.

#include "app/lead_finder/find_leads_models.h"

#include "platform/rx/rx.h"

#include <QPointer>
#include <QWidget>

#include "platform/locator/controller.h"

#include <QCoro/QCoroTask>

#include <array>

class AppSmartRefresh;
class FindLeadsController;
class RefreshController;
class QStackedWidget;

// The history tab's state beside the lead finder's run list: the chosen view
// and the refresh and load-more state of each of the four views. Created
// when the tab is first shown; it loads the first runs page then when none
// is loaded or loading.
class HistoryTabController : public platform::Controller
{
    Q_OBJECT
public:
    HistoryTabController();
    ~HistoryTabController() override;

    // The lead finder's run list; it lives in the locator under another
    // route's scope, so it may be gone when a fetch comes back.
    QPointer<FindLeadsController> flc;
    platform::RxInt tabController{0};
    RefreshController *refreshController(int view) const;

    // The list from page 1, then every view's refresh state reset.
    QCoro::Task<void> onRefresh();
    void resetAllControllers();
    // The next page when the server has one; `refresh` ends loaded or with
    // no more data.
    QCoro::Task<void> onLoading(RefreshController *refresh);

protected:
    void onInit() override;

private:
    std::array<RefreshController *, 4> m_refresh{};
};

class HistoryTab : public QWidget
{
    Q_OBJECT
public:
    struct View
    {
        QString label;
        QString trigger; // empty: every run
        QString noun;
    };
    static const QList<View> &views();
    // The runs of a view, in list order, and its count line.
    static QList<FindLeadsRunModel> runsOf(const View &view, const QList<FindLeadsRunModel> &runs);
    // The number the count line gives: the server's total for "All", the
    // loaded runs that match for the other views.
    static int shownCount(const View &view, const QList<FindLeadsRunModel> &runs, int runsTotal);
    static QString countLine(const View &view, const QList<FindLeadsRunModel> &runs, int runsTotal);

    explicit HistoryTab(FindLeadsController &controller, QWidget *parent = nullptr);

    void selectView(int index);
    // What the chosen view shows now.
    QStringList shownTexts() const;
    QWidget *currentView() const;
    // The chosen view's list under its pulls.
    AppSmartRefresh *currentList() const;
    // Taps the card of that run; false when it is not shown.
    bool tapRun(qint64 runId);

signals:
    void runOpened(const FindLeadsRunModel &run);

private:
    void refresh();
    void showView();

    FindLeadsController &m_controller;
    HistoryTabController &m_tabs;
    QStackedWidget *m_views = nullptr;
    bool m_rebuildQueued = false;
};
