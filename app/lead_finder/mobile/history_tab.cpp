/*
 * Shows past runs as tappable cards in four views that filter one shared run list, and drives the
 * fetches behind pull-to-refresh and load-more. Data flows one way: the tab watches the run list,
 * its total, its error and its loading flags, and a change makes the views filter the list again,
 * update their cards and pick the page to show. Choosing a view goes through the observable index
 * in HistoryTabController, whose watcher then moves the stack. The position of a view ties its
 * filter, its tab, its stack page and its refresh state together, so those four must keep the same
 * order.
 */
#include "app/lead_finder/mobile/history_tab.h"
#include "app/lists/panels/page_states.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "app/lead_finder/find_leads_controller.h"
#include "app/lead_finder/lead_cards.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/showing_list_count.h"
#include "app/ui_kit/widgets/keyed_rows.h"

#include "platform/locator/locator.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Statuses other than the two named ones share the orange, so a run still under way, or one with a
// status unknown here, gets a readable badge.
QString historyStatusColor(const QString &status)
{
    if (status == u"completed"_s)
        return u"#22C55E"_s;
    if (status == u"failed"_s)
        return u"#DB0000"_s;
    return u"#E65100"_s;
}

// The line is made without a parent; the layout it is added to hands it to the card, which then
// owns it.
QFrame *historyDivider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: #E2E8F0; border: none;"_s);
    return line;
}

// A card that reacts to a tap anywhere on it.
class HistoryRunCard : public QPushButton
{
public:
    // The run's values are written into the labels here and there is no setter, so a changed run
    // needs a new card.
    explicit HistoryRunCard(const FindLeadsRunModel &run)
    {
        setObjectName(u"historyRunCard"_s);
        setProperty("runId", run.id);
        setCursor(Qt::PointingHandCursor);
        // The card takes the list's width: a long title or query is cut to
        // it, never widening the card past the screen.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setStyleSheet(u"#historyRunCard { background: white; border: 1px solid #E2E8F0; border-radius: 12px; text-align: left; }"_s);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 12, 14, 12);
        column->setSpacing(0);
        auto *header = new QHBoxLayout;
        header->setSpacing(6);
        // The schedule's name wins over userIcpName: with both set the first is shown, and with
        // both empty the card reads "Unnamed".
        const QString title = !run.scheduleName.isEmpty() ? run.scheduleName
            : !run.userIcpName.isEmpty()                 ? run.userIcpName
                                                         : u"Unnamed"_s;
        QLabel *name = lead_cards::plainLabel(title, u"color: #111827; font-weight: 600; font-size: 14px;"_s);
        name->setObjectName(u"historyRunTitle"_s);
        header->addWidget(name, 1);
        // The badge knows two cases: a run whose trigger is "scheduled" is listed under the
        // Scheduled view but wears the "AI Search" badge.
        const bool manual = run.trigger == u"manual"_s;
        header->addWidget(lead_cards::cardBadge(manual ? u"Manual"_s : u"AI Search"_s, manual ? u"#2196F3"_s : u"#FF9500"_s));
        header->addWidget(lead_cards::cardBadge(run.status, historyStatusColor(run.status)));
        column->addLayout(header);
        column->addSpacing(4);
        column->addWidget(lead_cards::plainLabel(lead_cards::localStamp(run.createdOn), u"color: #6B7280; font-size: 11px;"_s));
        column->addSpacing(10);
        column->addWidget(historyDivider());
        column->addSpacing(10);
        auto *stats = new QHBoxLayout;
        const QList<std::tuple<QString, int, QString>> figures{
            {u"company.svg"_s, run.companiesFound, u"Companies"_s}, {u"teams_more.svg"_s, run.peopleFound, u"People"_s},
            {u"person_add.svg"_s, run.leadsCount, u"Leads"_s},      {u"mail.svg"_s, run.emailsEnriched, u"Emails"_s},
            {u"coins.svg"_s, run.creditsUsed, u"Credits"_s}};
        for (const auto &[icon, value, label] : figures) {
            // The row is still empty at the first figure, so separators fall between figures and
            // not at the edges: five figures give four separators.
            if (stats->count() > 0)
                stats->addWidget(lead_cards::verticalSeparator());
            stats->addWidget(lead_cards::stat(icon, QString::number(value), label), 1);
        }
        column->addLayout(stats);
        if (!run.searchQuery.isEmpty()) {
            column->addSpacing(10);
            column->addWidget(historyDivider());
            column->addSpacing(8);
            QLabel *query = lead_cards::linesLabel(run.searchQuery, u"color: #6B7280; font-size: 12px;"_s, 2, 1.4);
            query->setObjectName(u"historyRunQuery"_s);
            column->addWidget(query);
        }
        // Lets presses on the text fall through to the button. It has to come last, since it
        // reaches only labels already placed in the card's layouts.
        for (QLabel *label : findChildren<QLabel *>())
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // A button sizes itself by its own text and icon, and this one has neither; without the
    // layout's sizes the card would not make room for its content.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
};

} // namespace

// A position in this list is also used as the tab index, the stack page and the index into the
// controller's array of four refresh states. Adding or moving a view means keeping those in step.
const QList<HistoryTab::View> &HistoryTab::views()
{
    static const QList<View> list{{u"All"_s, QString(), u"runs"_s},
                                  {u"Manual"_s, u"manual"_s, u"manual runs"_s},
                                  {u"AI Search"_s, u"ai_search"_s, u"AI runs"_s},
                                  {u"Scheduled"_s, u"scheduled"_s, u"scheduled runs"_s}};
    return list;
}

// Works on the loaded runs alone, by exact match of the trigger, so a filtered view can gain cards
// when a further page arrives.
QList<FindLeadsRunModel> HistoryTab::runsOf(const View &view, const QList<FindLeadsRunModel> &runs)
{
    if (view.trigger.isEmpty())
        return runs;
    QList<FindLeadsRunModel> matching;
    for (const FindLeadsRunModel &run : runs) {
        if (run.trigger == view.trigger)
            matching.append(run);
    }
    return matching;
}

// With 20 runs loaded out of 57, three of them manual, "All" gives 57 and "Manual" gives 3.
int HistoryTab::shownCount(const View &view, const QList<FindLeadsRunModel> &runs, int runsTotal)
{
    return view.trigger.isEmpty() ? runsTotal : int(runsOf(view, runs).size());
}

// Both values go into one arg() call, so a percent sign in the noun is not taken for a
// placeholder. Three manual runs read "Showing 3 manual runs".
QString HistoryTab::countLine(const View &view, const QList<FindLeadsRunModel> &runs, int runsTotal)
{
    return u"Showing %1 %2"_s.arg(QString::number(shownCount(view, runs, runsTotal)), view.noun);
}

HistoryTabController::HistoryTabController()
{
    // The loop variable is a reference to the pointer, so the assignment fills the array itself.
    // The controller is the parent and deletes them.
    for (RefreshController *&refresh : m_refresh)
        refresh = new RefreshController(this);
}

HistoryTabController::~HistoryTabController() = default;

RefreshController *HistoryTabController::refreshController(int view) const
{
    // An index out of range lands on the nearest view: -1 gives the first, 9 gives the fourth.
    return m_refresh.at(std::clamp(view, 0, int(m_refresh.size()) - 1));
}

void HistoryTabController::onInit()
{
    flc = &FindLeadsController::findOrPut();
    // Runs already loaded, or on their way, are reused instead of being fetched again. Dropping
    // the task does not cancel the fetch, since a QCoro task runs on without its handle.
    if (flc->runs().isEmpty() && !flc->isLoadingRuns()) {
        [[maybe_unused]] auto loading = flc->fetchRuns();
    }
}

QCoro::Task<void> HistoryTabController::onRefresh()
{
    // Either object can be destroyed while the fetch is awaited, so members are touched afterwards
    // only once the guarded pointer, kept in the coroutine's own frame, is found still set.
    QPointer<HistoryTabController> self(this);
    QPointer<FindLeadsController> finder(flc);
    if (!finder)
        co_return;
    QCoro::Task<void> loading = finder->fetchRuns(true);
    co_await std::move(loading);
    if (self)
        resetAllControllers();
}

// All four states are reset although one list was pulled: the views share the run list, and after
// a reload an earlier "no more data" in another view may no longer hold.
void HistoryTabController::resetAllControllers()
{
    for (RefreshController *refresh : m_refresh) {
        refresh->refreshCompleted();
        refresh->resetNoData();
    }
}

// The page is added to the shared list, not to one view, so loading more under "Manual" may bring
// runs that show up only elsewhere.
QCoro::Task<void> HistoryTabController::onLoading(RefreshController *refresh)
{
    QPointer<FindLeadsController> finder(flc);
    if (!finder || !finder->hasMoreRuns()) {
        refresh->loadNoData();
        co_return;
    }
    QPointer<HistoryTabController> self(this);
    QPointer<RefreshController> state(refresh);
    QCoro::Task<void> loading = finder->fetchRuns();
    co_await std::move(loading);
    if (!self || !state)
        co_return;
    if (!finder) {
        // The run list went while the page was out: nothing more to load.
        state->loadNoData();
        co_return;
    }
    // Asked again after the wait, because the page just fetched may have been the last one.
    if (finder->hasMoreRuns())
        state->loadComplete();
    else
        state->loadNoData();
}

// One view of the runs: the spinner, the failure, "No runs yet" or the
// count line over the cards, each made once and switched as the list
// changes. A card stays while its run is unchanged, so the list keeps its
// place however often the runs are set again.
class HistoryRunsView : public QStackedWidget
{
public:
    // Builds the pages first and calls follow() last, as that call uses the cards, the count line
    // and all the pages.
    HistoryRunsView(HistoryTab &tab, FindLeadsController &controller, HistoryTabController &tabs, int index)
        : m_controller(controller), m_view(HistoryTab::views().at(index))
    {
        setObjectName(u"historyView"_s);
        m_loading = lead_cards::spinnerPane();
        addWidget(m_loading);
        m_failed = new DtLoadErrorPanel(u"runs"_s, [&controller] {
            [[maybe_unused]] auto loading = controller.fetchRuns(true);
        });
        m_failed->setObjectName(u"historyLoadError"_s);
        addWidget(m_failed);
        EmptyStateWidget::Options options;
        options.description = u"Search results will appear here after your first run."_s;
        m_empty = new EmptyStateWidget(u"No runs yet"_s, options);
        addWidget(m_empty);

        // The lists' count line stands over the refreshable list, which
        // scrolls under it.
        m_listPage = new QWidget;
        auto *page = new QVBoxLayout(m_listPage);
        page->setContentsMargins(0, 0, 0, 0);
        page->setSpacing(0);
        // The count is read through the member at each refresh, so m_shownCount has to be set
        // before m_count->refresh() is called.
        m_count = new ShowingListCount([this] { return m_shownCount; }, m_view.noun, false, false);
        m_count->setObjectName(u"historyCount"_s);
        m_count->setContentsMargins(16, 12, 16, 2);
        page->addWidget(m_count);
        QVBoxLayout *column = nullptr;
        QScrollArea *scroll = lead_cards::scrollColumn(column, 16, 10);
        column->setContentsMargins(16, 10, 16, 12);
        // Takes up the spare height, so that a short list is not spread over the page.
        column->addStretch();
        m_cards.emplace(
            column, [](const FindLeadsRunModel &run) { return run.id; },
            [&tab](const FindLeadsRunModel &run) {
                auto *card = new HistoryRunCard(run);
                // The run is captured by value, so the signal carries the data the card was built
                // from even if the list has since been replaced. The tab as context ends the
                // connection when it is destroyed.
                QObject::connect(card, &QPushButton::clicked, &tab, [&tab, run] { emit tab.runOpened(run); });
                return card;
            },
            KeyedRows<qint64, FindLeadsRunModel>::Refresh{}, 0);
        const QPointer<HistoryTabController> owner(&tabs);
        RefreshController *state = tabs.refreshController(index);
        SmartRefreshLoads loads;
        loads.guard = owner;
        loads.refresh = [owner] { return owner->onRefresh(); };
        loads.loadMore = [owner, state] { return owner->onLoading(state); };
        loads.hasMore = [&controller] { return controller.hasMoreRuns(); };
        // One loading flag is split by whether runs are present: with none it is a first load,
        // with 20 already there it counts as loading more.
        loads.isLoading = [&controller] { return controller.isLoadingRuns() && controller.runs().isEmpty(); };
        loads.isLoadingMore = [&controller] { return controller.isLoadingRuns() && !controller.runs().isEmpty(); };
        loads.failed = [&controller] { return !controller.runsError().isEmpty(); };
        loads.follow = {dtWatch(controller.isLoadingRuns), dtWatch(controller.hasMoreRuns), dtWatch(controller.runsError)};
        m_list = new AppSmartRefresh(scroll, std::move(loads));
        m_list->setObjectName(u"historyList"_s);
        page->addWidget(m_list, 1);
        addWidget(m_listPage);
        follow();
    }

    // Shows the runs as the controller holds them now.
    void follow()
    {
        const QList<FindLeadsRunModel> &runs = m_controller.runs();
        const QList<FindLeadsRunModel> shown = HistoryTab::runsOf(m_view, runs);
        m_cards->update(shown);
        m_shownCount = HistoryTab::shownCount(m_view, runs, m_controller.runsTotal());
        m_count->refresh();
        // Loading and failure are judged by the whole list, emptiness by the filtered one. So a
        // fetch or an error with runs already loaded leaves the cards in place, while five loaded
        // runs without a manual one give the Manual view its empty panel.
        if (m_controller.isLoadingRuns() && runs.isEmpty()) {
            setCurrentWidget(m_loading);
        } else if (runs.isEmpty() && !m_controller.runsError().isEmpty()) {
            m_failed->setReason(m_controller.runsError());
            setCurrentWidget(m_failed);
        } else if (shown.isEmpty()) {
            setCurrentWidget(m_empty);
        } else {
            setCurrentWidget(m_listPage);
        }
    }

    QWidget *card(qint64 runId) const { return m_cards->row(runId); }
    AppSmartRefresh *list() const { return m_list; }

private:
    FindLeadsController &m_controller;
    const HistoryTab::View m_view;
    QWidget *m_loading = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
    QWidget *m_empty = nullptr;
    ShowingListCount *m_count = nullptr;
    int m_shownCount = 0;
    QWidget *m_listPage = nullptr;
    // Optional because the rows need the card column, which exists only once the constructor body
    // has made it.
    std::optional<KeyedRows<qint64, FindLeadsRunModel>> m_cards;
    AppSmartRefresh *m_list = nullptr;
};

// The tab holds the controller by reference and does not own it; the locator does. A controller
// found there may already have a view chosen.
HistoryTab::HistoryTab(FindLeadsController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_tabs(platform::Locator::instance().findOrPut<HistoryTabController>(
          [] { return std::make_unique<HistoryTabController>(); }))
{
    setObjectName(u"HistoryTab"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QStringList labels;
    for (const View &view : views())
        labels.append(view.label);
    outer->addWidget(new AppTabBarCommonWidget(labels, [this](int index) { selectView(index); }, &m_tabs.tabController));
    // The four views, each with its own scroll place; only the tab bar moves between them.
    m_views = new QStackedWidget;
    for (int index = 0; index < int(views().size()); ++index)
        m_views->addWidget(new HistoryRunsView(*this, controller, m_tabs, index));
    outer->addWidget(m_views, 1);
    // Shared by the five watches below. A fetch can change several of these values in a row, and
    // the flag lets such a burst end in one refresh.
    const auto queue = [this] { lead_cards::queueOnce(this, m_rebuildQueued, [this] { refresh(); }); };
    controller.runs.watch(this, queue);
    controller.isLoadingRuns.watch(this, queue);
    controller.hasMoreRuns.watch(this, queue);
    controller.runsTotal.watch(this, queue);
    controller.runsError.watch(this, queue);
    m_tabs.tabController.watch(this, [this] { showView(); });
    refresh();
    // Applies the index the controller holds at this point, which need not be 0; later changes
    // come through the watch.
    showView();
}

// Hidden views are updated too, so switching tabs needs no rebuild. The cast relies on m_views
// holding nothing but HistoryRunsView pages.
void HistoryTab::refresh()
{
    for (int index = 0; index < m_views->count(); ++index)
        static_cast<HistoryRunsView *>(m_views->widget(index))->follow();
}

void HistoryTab::showView()
{
    // An index past the end shows the last view. The stack must already have its pages, since
    // clamping needs an upper bound of at least 0.
    m_views->setCurrentIndex(std::clamp(m_tabs.tabController(), 0, m_views->count() - 1));
}

void HistoryTab::selectView(int index)
{
    // Only the index is written here; its watcher calls showView(), so a change made by other code
    // moves the stack the same way.
    m_tabs.tabController.set(index);
}

QWidget *HistoryTab::currentView() const
{
    return m_views->currentWidget();
}

AppSmartRefresh *HistoryTab::currentList() const
{
    return static_cast<HistoryRunsView *>(m_views->currentWidget())->list();
}

QStringList HistoryTab::shownTexts() const
{
    QWidget *view = m_views->currentWidget();
    auto *stack = static_cast<QStackedWidget *>(view);
    // The view is itself a stack, so just its current page is read and texts on the hidden pages
    // are left out.
    return lead_cards::visibleTexts(stack->currentWidget());
}

bool HistoryTab::tapRun(qint64 runId)
{
    auto *view = static_cast<HistoryRunsView *>(m_views->currentWidget());
    auto *card = qobject_cast<QPushButton *>(view->card(runId));
    // A run filtered out of this view has no card here, and the cast passes that null on. The
    // visibility test is relative to the view, so it also works before the window is shown.
    if (!card || !view->list()->isVisibleTo(view))
        return false;
    card->click();
    return true;
}
