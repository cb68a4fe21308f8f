/*
 * Puts a refresh header above a scroll area and a next-page footer below it, and turns pulls at
 * the list's ends into loads. An event filter gathers wheel turns and drags into two distances,
 * and releasePull starts a load for a distance that has reached kThreshold. The loads run as
 * coroutines and report to a RefreshController, whose change signals set the header and the
 * footer. followState settles the footer's state from the caller's flags and the last outcome; it
 * runs at each watched change and around the loads, so it must give the same answer when called
 * repeatedly.
 */
#include "app/lists/panels/app_smart_refresh.h"
#include "platform/clock/debounce.h"

#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

using namespace dt_style;

// --- controller ------------------------------------------------------------------

RefreshController::RefreshController(QObject *parent) : QObject(parent) {}

void RefreshController::setRefresh(RefreshState state)
{
    // Only a real change is signalled, so a second Completed shows a new check mark only if
    // another state came between.
    if (state == m_refresh)
        return;
    // Stored before the signal, so a slot that asks for the state already gets the new one.
    m_refresh = state;
    emit refreshStateChanged(state);
}

void RefreshController::setLoad(LoadState state)
{
    if (state == m_load)
        return;
    m_load = state;
    emit loadStateChanged(state);
}

// These calls only move the state and tell the listeners; none of them runs a load.
// AppSmartRefresh starts the loads itself and uses them to report.
void RefreshController::requestRefresh() { setRefresh(RefreshState::Refreshing); }
void RefreshController::refreshCompleted() { setRefresh(RefreshState::Completed); }
void RefreshController::refreshFailed() { setRefresh(RefreshState::Failed); }
void RefreshController::requestLoading() { setLoad(LoadState::Loading); }
void RefreshController::loadComplete() { setLoad(LoadState::Idle); }
void RefreshController::loadFailed() { setLoad(LoadState::Failed); }
void RefreshController::loadNoData() { setLoad(LoadState::NoMore); }
void RefreshController::resetNoData() { setLoad(LoadState::Idle); }

void RefreshController::setCanLoading(bool armed)
{
    // Only a footer at rest or after a failure can be armed; one that is loading or at the end of
    // the data stays as it is. Disarming leads to Idle even if the pull began at Failed, which is
    // why releasePull calls followState afterwards.
    if (armed && (m_load == LoadState::Idle || m_load == LoadState::Failed))
        setLoad(LoadState::CanLoading);
    else if (!armed && m_load == LoadState::CanLoading)
        setLoad(LoadState::Idle);
}

// --- footers -------------------------------------------------------------------------

RefreshFooter::RefreshFooter(QWidget *parent) : QWidget(parent), m_text(new QLabel(this))
{
    setFixedHeight(60);
    m_text->setObjectName(QStringLiteral("state"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setFont(dtFont(13));
    m_text->setStyleSheet(QStringLiteral("color:#677489;"));
}

QString RefreshFooter::text() const
{
    // isHidden tells whether the label itself was hidden, so the text can be read even while the
    // window is not on screen.
    return m_text->isHidden() ? QString() : m_text->text();
}

DefaultRefreshFooter::DefaultRefreshFooter(QWidget *parent) : RefreshFooter(parent), m_spinner(new LoadingSpinner(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 5);
    auto *box = new QWidget(this);
    // With the 5 px margin below, this fills the footer's fixed height of 60.
    box->setFixedHeight(55);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 8);
    m_spinner->setDiameter(24);
    m_spinner->setStrokeWidth(2);
    m_spinner->setColor(dtColor(kAccent));
    m_spinner->setParent(box);
    m_text->setParent(box);
    row->addWidget(m_spinner, 0, Qt::AlignCenter);
    row->addWidget(m_text, 0, Qt::AlignCenter);
    column->addWidget(box);
    showState(RefreshController::LoadState::Idle);
}

void DefaultRefreshFooter::showState(RefreshController::LoadState state)
{
    using S = RefreshController::LoadState;
    m_spinner->setVisible(state == S::Loading);
    QString text;
    switch (state) {
    case S::Failed:
        text = QStringLiteral("Failed to load more");
        break;
    case S::CanLoading:
        text = QStringLiteral("Release to load more");
        break;
    case S::NoMore:
        text = QStringLiteral("No more Data");
        break;
    // Idle and Loading have no words here: the first leaves the footer blank, the second shows the
    // spinner.
    default:
        break;
    }
    m_text->setText(text);
    m_text->setVisible(!text.isEmpty());
}

bool DefaultRefreshFooter::showsSpinner() const
{
    return !m_spinner->isHidden();
}

AppListFooter::AppListFooter(QWidget *parent) : RefreshFooter(parent), m_shimmer(new FooterTwoLineShimmer(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 16);
    column->addWidget(m_text, 0, Qt::AlignCenter);
    column->addWidget(m_shimmer);
    showState(RefreshController::LoadState::Idle);
}

void AppListFooter::showState(RefreshController::LoadState state)
{
    using S = RefreshController::LoadState;
    const bool loading = state == S::Loading;
    // The shimmer needs its own room while it shows.
    setFixedHeight(loading ? m_shimmer->height() + 32 : 60);
    m_shimmer->setVisible(loading);
    QString text;
    switch (state) {
    case S::Idle:
        text = QStringLiteral("Pull to load more");
        break;
    case S::Failed:
        text = QStringLiteral("Load Failed! Click retry!");
        break;
    case S::CanLoading:
        text = QStringLiteral("Release to load more");
        break;
    case S::NoMore:
        text = QStringLiteral("No more data");
        break;
    case S::Loading:
        break;
    }
    m_text->setText(text);
    // Loading is the one state without words, so the label gives way to the shimmer just then.
    m_text->setVisible(!loading);
}

bool AppListFooter::showsShimmer() const
{
    return !m_shimmer->isHidden();
}

// --- header ------------------------------------------------------------------------------

namespace {

// The strip above the list. Its owner opens and closes it by setting a fixed height, and the disc
// is sized from that height, so the drawing follows a pull without being told the distance.
class RefreshHeader : public QWidget
{
public:
    explicit RefreshHeader(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("refreshHeader"));
        setFixedHeight(0);
    }
    void setState(RefreshController::RefreshState state)
    {
        m_state = state;
        // Going from Refreshing to Completed keeps the height at 60, so no resize would bring the
        // repaint that swaps the disc for the check mark.
        update();
    }
    RefreshController::RefreshState state() const { return m_state; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (height() <= 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The disc grows with the strip, 6 px clear above and below, up to 36. A height of 30
        // gives 18, and 60 gives 36 rather than 48. Up to a height of 16 the result is 4 or less
        // and nothing is drawn.
        const qreal d = qMin<qreal>(height() - 12, 36);
        if (d <= 4)
            return;
        const QRectF drop(width() / 2.0 - d / 2, (height() - d) / 2.0, d, d);
        if (m_state == RefreshController::RefreshState::Completed) {
            paintDtGlyph(p, drop, DtGlyph::Check, dtColor(kAccent));
            return;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(dtColor(kAccent));
        p.drawEllipse(drop);
        // The arrow is inset by 22 percent on each side, which at 36 leaves it about 20 px.
        paintDtGlyph(p, drop.adjusted(d * 0.22, d * 0.22, -d * 0.22, -d * 0.22), DtGlyph::Refresh, Qt::white);
    }

private:
    RefreshController::RefreshState m_state = RefreshController::RefreshState::Idle;
};

constexpr int kHeaderHeight = 60;
constexpr int kCheckMs = 600;

// How a pull's load ended: its outcome, or a failure when it threw. The load
// is held here while it runs.
QCoro::Task<bool> smartRefreshOutcome(SmartRefreshLoad load)
{
    try {
        // The load is called inside the try, so an exception thrown before it returns a task
        // counts as a failure just like one thrown while it is awaited.
        QCoro::Task<bool> loading = load();
        co_return co_await std::move(loading);
    } catch (const std::exception &) {
        // With the exception turned into an outcome, the caller goes on to reset its loading state
        // instead of being left in it.
        co_return false;
    }
}

} // namespace

QCoro::Task<bool> smartRefreshDone(QCoro::Task<void> load)
{
    // Lets a load without a result serve where an outcome is expected: reaching the end means
    // success. An exception passes through and is turned into a failure by smartRefreshOutcome.
    co_await std::move(load);
    co_return true;
}

void followNextPages(SmartRefreshLoads &loads, platform::RxBool *isLoading, platform::RxBool *isLoadingMore,
                     platform::RxBool *hasMore, platform::Rx<std::optional<QString>> *loadError)
{
    // Each argument may be null, and its function then stays empty; followState has an answer for
    // that case. A given flag is kept by address, so it has to live as long as the loads use it.
    // It is also added to the follow list, so that its change brings the footer up to date.
    if (isLoading) {
        loads.isLoading = [isLoading] { return (*isLoading)(); };
        loads.follow.append(dtWatch(*isLoading));
    }
    if (isLoadingMore) {
        loads.isLoadingMore = [isLoadingMore] { return (*isLoadingMore)(); };
        loads.follow.append(dtWatch(*isLoadingMore));
    }
    if (hasMore) {
        loads.hasMore = [hasMore] { return (*hasMore)(); };
        loads.follow.append(dtWatch(*hasMore));
    }
    if (loadError) {
        loads.failed = [loadError] { return (*loadError)().has_value(); };
        loads.follow.append(dtWatch(*loadError));
    }
}

AppSmartRefresh::AppSmartRefresh(QAbstractScrollArea *child, SmartRefreshLoads loads, QWidget *parent)
    : QWidget(parent), m_child(child), m_state(new RefreshController(this)), m_loads(std::move(loads)),
      m_guarded(!m_loads.guard.isNull())
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new RefreshHeader(this);
    column->addWidget(m_header);
    // The scroll area becomes a child of this widget, which from then on deletes it.
    child->setParent(this);
    // The list takes the height that the header and footer leave, so an opening header pushes it
    // down.
    column->addWidget(child, 1);
    if (m_loads.footer == SmartRefreshLoads::Footer::List)
        m_footer = new AppListFooter(this);
    else
        m_footer = new DefaultRefreshFooter(this);
    column->addWidget(m_footer);
    m_footer->installEventFilter(this);

    m_wheelRest = new platform::Timer(this);
    // A wheel has no release, so 180 ms without a further turn count as letting go.
    platform::makeDebounce(*m_wheelRest, 180, [this] { releasePull(); });
    m_checkShown = new platform::Timer(this);
    // Closes the header once the check mark has been seen. While this timer runs, the other places
    // that would close the header leave it alone.
    platform::makeDebounce(*m_checkShown, kCheckMs, [this] { m_header->setFixedHeight(0); });

    // Wheel and mouse events of a scroll area go to its viewport, so the filter has to sit there
    // and not on the area.
    child->viewport()->installEventFilter(this);
    connect(m_state, &RefreshController::loadStateChanged, this, [this](RefreshController::LoadState state) {
        m_footer->showState(state);
        // A footer that says a next page failed takes a tap to try again.
        if (state == RefreshController::LoadState::Failed)
            m_footer->setCursor(Qt::PointingHandCursor);
        else
            m_footer->unsetCursor();
        placeFooter();
    });
    connect(m_state, &RefreshController::refreshStateChanged, this,
            [this](RefreshController::RefreshState state) { showRefreshState(state); });
    m_footer->showState(m_state->loadState());
    if (!loadsGone())
        for (const DtWatch &watch : std::as_const(m_loads.follow))
            watch(this, [this] { followState(); });
    // Called after the connections are made: if the caller's flags already say that there is no
    // more data, the change is signalled now and has to reach the footer.
    followState();
    placeFooter();
}

void AppSmartRefresh::placeFooter()
{
    // The footer of a list that loads further pages is always there, under a
    // short list too: it tells the load state ("Pull to load more", "No more
    // Data") whatever the list's height.
    const bool shown = bool(m_loads.loadMore);
    // The footer is touched only when its hidden flag disagrees with what is wanted.
    if (m_footer->isHidden() == shown)
        m_footer->setVisible(shown);
}

void AppSmartRefresh::followState()
{
    if (loadsGone())
        return;
    // Without a hasMore function the list is taken to have more.
    const bool more = !m_loads.hasMore || m_loads.hasMore();
    // canPullUp, when given, decides alone whether a pull counts; the footer's words for the end
    // of the data still go by hasMore.
    m_enablePullUp = bool(m_loads.loadMore) && (m_loads.canPullUp ? m_loads.canPullUp() : more);
    if (m_loads.isLoading) {
        const bool firstPage = m_loads.isLoading();
        // A first page starts the list over: an earlier next page's failure
        // is no longer what the footer tells.
        if (firstPage && !m_firstPageRuns)
            m_afterNextPage = false;
        m_firstPageRuns = firstPage;
    }
    // A next page may be started by a pull or by the page itself. Either one shows as loading, and
    // the footer leaves that state only when both are over.
    const bool loadingMore = m_pullLoading || (m_loads.isLoadingMore && m_loads.isLoadingMore());
    // Start and end are found by comparing with the previous call, so repeated calls during one
    // load change nothing. A load that was not started by a pull has no outcome of its own and is
    // judged by the failed function alone.
    if (loadingMore && !m_loadingMore)
        m_nextPageOk = true; // a pull's own outcome is set when it ends
    if (!loadingMore && m_loadingMore)
        m_afterNextPage = true;
    m_loadingMore = loadingMore;

    using S = RefreshController::LoadState;
    // The order decides: a running load hides an old failure, and a failure goes before the end of
    // the data, so that it can still be tapped. An armed footer is left armed, because a flag may
    // change in the middle of a pull. For a pull whose load fails, the calls give Loading first,
    // then Failed.
    if (loadingMore)
        m_state->requestLoading();
    else if (m_afterNextPage && (!m_nextPageOk || (m_loads.failed && m_loads.failed())))
        m_state->loadFailed();
    else if (!more)
        m_state->loadNoData();
    else if (m_state->loadState() != S::CanLoading)
        m_state->loadComplete();
}

void AppSmartRefresh::showRefreshState(RefreshController::RefreshState state)
{
    // The constructor always makes this widget a RefreshHeader, so the cast holds.
    auto *header = static_cast<RefreshHeader *>(m_header);
    header->setState(state);
    switch (state) {
    case RefreshController::RefreshState::Refreshing:
        m_header->setFixedHeight(kHeaderHeight);
        break;
    case RefreshController::RefreshState::Completed:
        m_header->setFixedHeight(kHeaderHeight);
        m_checkShown->start();
        break;
    // Idle and Failed close the header at once; a failed refresh has no mark of its own here.
    default:
        m_header->setFixedHeight(0);
        break;
    }
}

void AppSmartRefresh::startRefresh()
{
    if (!m_loads.refresh || loadsGone()) {
        // The pull has already opened the header, so it is closed again when nothing can be
        // loaded, unless it is still showing a check mark.
        if (!m_checkShown->isActive())
            m_header->setFixedHeight(0);
        return;
    }
    // A refresh starts the list over, so a next page that failed before it no longer counts.
    m_afterNextPage = false;
    m_state->requestRefresh();
    // Set here as well, since no signal comes when the state was Refreshing already.
    m_header->setFixedHeight(kHeaderHeight);
    // The task object is dropped and the coroutine runs on by itself, which is why runRefresh
    // checks that the widget still exists.
    [[maybe_unused]] auto refreshing = runRefresh();
}

QCoro::Task<void> AppSmartRefresh::runRefresh()
{
    // The widget may be deleted while the load is awaited. After that await no member may be
    // touched until this pointer has been checked.
    const QPointer<AppSmartRefresh> self(this);
    const bool ok = co_await smartRefreshOutcome(m_loads.refresh);
    if (!self)
        co_return;
    // With the caller's side gone, its functions must not be called any more, so the refresh ends
    // here without asking failed.
    if (loadsGone()) {
        m_state->refreshFailed();
        co_return;
    }
    // A load can end normally and still have recorded an error, so both the outcome and the failed
    // function have to agree before the check mark shows.
    if (ok && !(m_loads.failed && m_loads.failed()))
        m_state->refreshCompleted();
    else
        m_state->refreshFailed();
    followState();
}

void AppSmartRefresh::startNextPage()
{
    if (!m_loads.loadMore || loadsGone())
        return;
    // Set before followState, so the footer shows the load at once, even if the caller's own flag
    // changes later or is not given. In that state pullUp returns early, and a second pull starts
    // nothing.
    m_pullLoading = true;
    followState();
    [[maybe_unused]] auto loading = runNextPage();
}

QCoro::Task<void> AppSmartRefresh::runNextPage()
{
    const QPointer<AppSmartRefresh> self(this);
    const bool ok = co_await smartRefreshOutcome(m_loads.loadMore);
    if (!self)
        co_return;
    m_pullLoading = false;
    // The outcome has to be stored before followState, which reads it when it sees that the load
    // has ended.
    m_nextPageOk = ok;
    followState();
}

void AppSmartRefresh::setEnablePullDown(bool enabled)
{
    if (m_enablePullDown == enabled)
        return;
    m_enablePullDown = enabled;
    // A pull under way when it is turned off ends without a refresh.
    if (!enabled && m_state->refreshState() != RefreshController::RefreshState::Refreshing) {
        // With the distance back at 0, the release that follows finds no pull to act on. A refresh
        // that is already running keeps its header.
        m_pulledDown = 0;
        if (!m_checkShown->isActive())
            m_header->setFixedHeight(0);
    }
}

void AppSmartRefresh::pullDown(int distance)
{
    if (!m_enablePullDown || m_state->refreshState() == RefreshController::RefreshState::Refreshing)
        return;
    // The distance is the whole pull so far, not a step, so a drag back towards its start makes it
    // smaller again.
    m_pulledDown = qMax(0, distance);
    // The header stops at 60 while the pull goes on counting: a pull of 90 shows 60 and keeps 90
    // for the release.
    m_header->setFixedHeight(qMin(m_pulledDown, kHeaderHeight));
}

void AppSmartRefresh::pullUp(int distance)
{
    if (!m_enablePullUp)
        return;
    const auto state = m_state->loadState();
    if (state == RefreshController::LoadState::Loading || state == RefreshController::LoadState::NoMore)
        return;
    m_pulledUp = qMax(0, distance);
    // Checked at each move, so pulling back below the mark disarms the footer before the release.
    m_state->setCanLoading(m_pulledUp >= kThreshold);
}

void AppSmartRefresh::releasePull()
{
    // Both decisions are taken before the distances are cleared below, and clearing them keeps
    // this pull from adding to the next.
    const bool refresh = m_pulledDown >= kThreshold;
    // Pulling up may have been turned off since the pull began, so it is checked again at the
    // release.
    const bool load = m_enablePullUp && m_pulledUp >= kThreshold
        && m_state->loadState() == RefreshController::LoadState::CanLoading;
    m_pulledDown = 0;
    m_pulledUp = 0;
    if (refresh) {
        startRefresh();
    } else if (m_state->refreshState() != RefreshController::RefreshState::Refreshing) {
        if (!m_checkShown->isActive())
            m_header->setFixedHeight(0);
    }
    if (load) {
        startNextPage();
    } else if (m_state->loadState() == RefreshController::LoadState::CanLoading) {
        // A pull let go short of the mark: the footer tells what it told before.
        m_state->setCanLoading(false);
        // Disarming has put the footer at Idle; this brings back a failure or the end of the data
        // if that still holds.
        followState();
    }
}

bool AppSmartRefresh::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_footer) {
        if (event->type() == QEvent::MouseButtonRelease
            && m_state->loadState() == RefreshController::LoadState::Failed) {
            // A tap retries only after a failure; in the other states the click goes on as usual.
            startNextPage();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched != m_child->viewport())
        return QWidget::eventFilter(watched, event);
    QScrollBar *bar = m_child->verticalScrollBar();
    // A list too short to scroll has equal minimum and maximum, so it is at its top and its end at
    // once and can be pulled either way.
    const bool atTop = bar->value() <= bar->minimum();
    const bool atEnd = bar->value() >= bar->maximum();
    switch (event->type()) {
    case QEvent::Wheel: {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (delta > 0 && atTop && m_enablePullDown) {
            // A usual wheel notch is 120, so each adds 60: two notches in quick succession make a
            // pull of 120. The event is kept from the list, and the wait for the wheel to rest
            // begins.
            pullDown(m_pulledDown + delta / 2);
            m_wheelRest->start();
            return true;
        }
        if (delta < 0 && atEnd) {
            // The delta is negative here, so subtracting half of it makes the distance grow: a
            // notch of -120 adds 60.
            pullUp(m_pulledUp - delta / 2);
            m_wheelRest->start();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        m_dragY = int(static_cast<QMouseEvent *>(event)->position().y());
        break;
    case QEvent::MouseMove:
        // A position below 0 means that no press is being followed. Moves without the left button
        // are ignored as well.
        if (m_dragY >= 0 && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)) {
            // Measured from the press, so the distance shrinks when the pointer turns back.
            const int dy = int(static_cast<QMouseEvent *>(event)->position().y()) - m_dragY;
            if (dy > 0 && atTop)
                pullDown(dy);
            else if (dy < 0 && atEnd)
                pullUp(-dy);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragY >= 0) {
            // Forgetting the press keeps later moves from being taken for the same drag.
            m_dragY = -1;
            releasePull();
        }
        break;
    default:
        break;
    }
    // The base filter lets the event through, so presses, moves and releases still reach the list;
    // of the viewport's events only the wheel turns used for a pull are held back.
    return QWidget::eventFilter(watched, event);
}
