#pragma once
// Pull-to-refresh and load-more around a scrolling list of the small-screen
// pages. Pulling down past the top refreshes; pulling up past the end loads
// more while the page allows it. The page answers through its
// RefreshController, and the header and footer show those states.
//
//   auto *list = new AppSmartRefresh(listView, &m_refresh, controller.hasNext(),
//                                    [this] { reload(); }, [this] { loadMore(); });
//   // when the load ended:
//   m_refresh.loadComplete();   // or loadFailed(), loadNoData()

#include "app/ui_kit/skeletons/footer_two_line_shimmer.h"
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace platform {
class Timer;
}
class QAbstractScrollArea;
class QLabel;
class QVariantAnimation;
class LoadingSpinner;

// What the header and footer show, set by the page.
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

class AppSmartRefresh : public QWidget
{
    Q_OBJECT
public:
    // `child` is the list; `footer` replaces the default footer when given.
    // The wrapper takes both over; the controller stays the page's.
    AppSmartRefresh(QAbstractScrollArea *child, RefreshController *controller, bool enablePullUp,
                    std::function<void()> onRefresh, std::function<void()> onLoading, RefreshFooter *footer = nullptr,
                    QWidget *parent = nullptr);

    void setEnablePullUp(bool enabled);
    bool enablePullUp() const { return m_enablePullUp; }
    RefreshFooter *footer() const { return m_footer; }
    QWidget *header() const { return m_header; }

    // The pulls a user makes, in pixels past the edge (wheel or drag).
    void pullDown(int distance);
    void pullUp(int distance);
    // The pull ends (button released, wheel stopped).
    void releasePull();

    static constexpr int kThreshold = 60;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showRefreshState(RefreshController::RefreshState state);

    QAbstractScrollArea *m_child;
    QPointer<RefreshController> m_controller;
    bool m_enablePullUp;
    std::function<void()> m_onRefresh;
    std::function<void()> m_onLoading;
    QWidget *m_header = nullptr;
    RefreshFooter *m_footer = nullptr;
    platform::Timer *m_wheelRest = nullptr;
    platform::Timer *m_checkShown = nullptr;
    int m_pulledDown = 0;
    int m_pulledUp = 0;
    int m_dragY = -1;
};
