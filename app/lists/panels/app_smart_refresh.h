#pragma once
// Pull-to-refresh and load-more around a scrolling list of the small-screen
// pages. Pulling down past the top runs the list's refresh; pulling up past
// the end runs its next page while another may follow. The wrapper owns the
// pull: it runs the load once, ends the pull when the load ends (as failed
// when it failed), and its footer follows the controller's next-page state
// however a next page began (a pull, or the end of the list reached).
//
//   SmartRefreshLoads loads;
//   loads.refresh = [ctrl] { return ctrl->refreshTeams(); };
//   loads.loadMore = [ctrl] { return ctrl->fetchTeams(true); };
//   followNextPages(loads, *ctrl); // isLoading, isLoadingMore, hasMore, loadError
//   auto *list = new AppSmartRefresh(listView, std::move(loads));

#include "app/lists/table/dt_watch.h"
#include "app/ui_kit/skeletons/footer_two_line_shimmer.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>

namespace platform {
class Timer;
}
class QAbstractScrollArea;
class QLabel;
class QVariantAnimation;
class LoadingSpinner;

// What the header and footer show. AppSmartRefresh holds one and sets it as
// its pulls and the followed next-page state move.
class RefreshController : public QObject
{
    Q_OBJECT
public:
    enum class RefreshState { Idle, Refreshing, Completed, Failed };
    enum class LoadState { Idle, Loading, Failed, CanLoading, NoMore };

    explicit RefreshController(QObject *parent = nullptr);

    RefreshState refreshState() const { return m_refresh; }
    LoadState loadState() const { return m_load; }

    void requestRefresh();  // the list asked for a refresh
    void refreshCompleted();
    void refreshFailed();
    void requestLoading();  // the list asked for more
    void setCanLoading(bool armed);
    void loadComplete();
    void loadFailed();
    void loadNoData();
    void resetNoData();

signals:
    void refreshStateChanged(RefreshState state);
    void loadStateChanged(LoadState state);

private:
    void setRefresh(RefreshState state);
    void setLoad(LoadState state);

    RefreshState m_refresh = RefreshState::Idle;
    LoadState m_load = LoadState::Idle;
};

// The footer of the load-more states; subclasses say what each state shows.
class RefreshFooter : public QWidget
{
    Q_OBJECT
public:
    explicit RefreshFooter(QWidget *parent = nullptr);
    virtual void showState(RefreshController::LoadState state) = 0;
    QString text() const;

protected:
    QLabel *m_text;
};

// The default footer: nothing when idle, a small spinner while loading,
// "Failed to load more", "Release to load more" and "No more Data".
class DefaultRefreshFooter : public RefreshFooter
{
    Q_OBJECT
public:
    explicit DefaultRefreshFooter(QWidget *parent = nullptr);
    void showState(RefreshController::LoadState state) override;
    bool showsSpinner() const;

private:
    LoadingSpinner *m_spinner;
};

// The alternative footer: "Pull to load more", the two-line shimmer while
// loading, "Load Failed! Click retry!", "Release to load more", "No more data".
class AppListFooter : public RefreshFooter
{
    Q_OBJECT
public:
    explicit AppListFooter(QWidget *parent = nullptr);
    void showState(RefreshController::LoadState state) override;
    bool showsShimmer() const;

private:
    FooterTwoLineShimmer *m_shimmer;
};

// A load a pull runs: a callable giving QCoro::Task<bool> (true when it went
// well) or QCoro::Task<void> (it went well unless the list's `failed` says
// otherwise once it has ended).
QCoro::Task<bool> smartRefreshDone(QCoro::Task<void> load);

class SmartRefreshLoad
{
public:
    SmartRefreshLoad() = default;
    SmartRefreshLoad(std::nullptr_t) {}
    template <class F>
        requires(!std::same_as<std::decay_t<F>, SmartRefreshLoad>) && std::invocable<F &>
                && (std::same_as<std::invoke_result_t<F &>, QCoro::Task<bool>>
                    || std::same_as<std::invoke_result_t<F &>, QCoro::Task<void>>)
    SmartRefreshLoad(F load)
    {
        if constexpr (std::same_as<F, std::function<QCoro::Task<void>()>>
                      || std::same_as<F, std::function<QCoro::Task<bool>()>>) {
            if (!load)
                return;
        }
        if constexpr (std::same_as<std::invoke_result_t<F &>, QCoro::Task<bool>>)
            m_run = std::move(load);
        else
            m_run = [load = std::move(load)]() mutable { return smartRefreshDone(load()); };
    }

    explicit operator bool() const { return bool(m_run); }
    QCoro::Task<bool> operator()() const { return m_run(); }

private:
    std::function<QCoro::Task<bool>()> m_run;
};

// What the pulls of a list run, and the next-page state of its controller
// that the footer and the pulling up follow.
struct SmartRefreshLoads
{
    // Nothing runs and no reader below is read once it has gone (the
    // controller the loads and readers use, or the page).
    QPointer<QObject> guard;
    // Pulling down runs it, once while it runs; the pull ends when it ends.
    SmartRefreshLoad refresh;
    // Pulling up past the end runs it, and so does a tap on the footer that
    // says a next page failed. None: the list does not pull up and shows no
    // footer.
    SmartRefreshLoad loadMore;
    // Another page may follow (none: always); while not, the footer says
    // there is no more and the list does not pull up.
    std::function<bool()> hasMore;
    // Whether pulling up is open now (none: while `hasMore`).
    std::function<bool()> canPullUp;
    // A first page runs: a next page's failure is no longer the footer's.
    std::function<bool()> isLoading;
    // A next page runs, begun by a pull or not: the footer shows loading.
    std::function<bool()> isLoadingMore;
    // The last load failed (read once a load has ended; none: the loads'
    // own outcomes tell).
    std::function<bool()> failed;
    // The fields whose changes the readers are read again on.
    QList<DtWatch> follow;
    // The footer: DefaultRefreshFooter, or the list kit's AppListFooter.
    enum class Footer { Default, List };
    Footer footer = Footer::Default;
};

// `loads` follows these next-page fields of a controller, those given: a
// first page runs, a next page runs, another page may follow, and why the
// last load failed.
void followNextPages(SmartRefreshLoads &loads, platform::RxBool *isLoading, platform::RxBool *isLoadingMore,
                     platform::RxBool *hasMore, platform::Rx<std::optional<QString>> *loadError);

// The same over the usual fields of `state` (a paged controller, or the
// PagedTabState of one): isLoading, isLoadingMore, hasMore and loadError. A
// controller given is the guard too, unless one is set.
template <class State>
void followNextPages(SmartRefreshLoads &loads, State &state)
{
    if constexpr (std::derived_from<State, QObject>) {
        if (!loads.guard)
            loads.guard = &state;
    }
    followNextPages(loads, &state.isLoading, &state.isLoadingMore, &state.hasMore, &state.loadError);
}

// The loads of a paged controller's list: pulling down runs `refresh`,
// pulling up `load` with true (the next page), on the controller while it
// lives; the list follows its isLoading, `isLoadingMore`, hasMore and
// loadError.
template <class Controller>
SmartRefreshLoads pagedRefreshLoads(Controller &controller, platform::RxBool &isLoadingMore,
                                    QCoro::Task<void> (Controller::*refresh)(),
                                    QCoro::Task<void> (Controller::*load)(bool))
{
    const QPointer<Controller> ctrl(&controller);
    SmartRefreshLoads loads;
    loads.guard = ctrl;
    followNextPages(loads, &controller.isLoading, &isLoadingMore, &controller.hasMore, &controller.loadError);
    loads.refresh = [ctrl, refresh] { return (ctrl.data()->*refresh)(); };
    loads.loadMore = [ctrl, load] { return (ctrl.data()->*load)(true); };
    return loads;
}

// The same for a controller whose next-page flag is its isLoadingMore.
template <class Controller>
SmartRefreshLoads pagedRefreshLoads(Controller &controller, QCoro::Task<void> (Controller::*refresh)(),
                                    QCoro::Task<void> (Controller::*load)(bool))
{
    return pagedRefreshLoads(controller, controller.isLoadingMore, refresh, load);
}

class AppSmartRefresh : public QWidget
{
    Q_OBJECT
public:
    // `child` is the list; the wrapper takes it and the footer over.
    AppSmartRefresh(QAbstractScrollArea *child, SmartRefreshLoads loads, QWidget *parent = nullptr);

    bool enablePullUp() const { return m_enablePullUp; }
    // Whether pulling down refreshes (on unless a page turns it off, as one
    // whose empty or failed state offers its own button instead).
    bool enablePullDown() const { return m_enablePullDown; }
    void setEnablePullDown(bool enabled);
    // The load-more footer, shown whenever the list loads further pages.
    RefreshFooter *footer() const { return m_footer; }
    QWidget *header() const { return m_header; }
    // What the header and footer show now.
    RefreshController *state() const { return m_state; }

    // The pulls a user makes, in pixels past the edge (wheel or drag).
    void pullDown(int distance);
    void pullUp(int distance);
    // The pull ends (button released, wheel stopped).
    void releasePull();

    // Reads the followed state again (the pulling up and the footer), for
    // readers over values that no followed field announces.
    void followState();

    static constexpr int kThreshold = 60;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool loadsGone() const { return m_guarded && !m_loads.guard; }
    void showRefreshState(RefreshController::RefreshState state);
    void placeFooter();
    void startRefresh();
    void startNextPage();
    QCoro::Task<void> runRefresh();
    QCoro::Task<void> runNextPage();

    QAbstractScrollArea *m_child;
    RefreshController *m_state;
    SmartRefreshLoads m_loads;
    bool m_guarded = false;
    bool m_enablePullUp = false;
    bool m_enablePullDown = true;
    QWidget *m_header = nullptr;
    RefreshFooter *m_footer = nullptr;
    platform::Timer *m_wheelRest = nullptr;
    platform::Timer *m_checkShown = nullptr;
    int m_pulledDown = 0;
    int m_pulledUp = 0;
    int m_dragY = -1;
    // The next-page bookkeeping the footer is drawn from.
    bool m_pullLoading = false;     // the pull's own next page runs
    bool m_loadingMore = false;     // a next page ran at the last reading
    bool m_firstPageRuns = false;   // a first page ran at the last reading
    bool m_afterNextPage = false;   // the last load to end was a next page
    bool m_nextPageOk = true;       // and it went well
};
