#include "app/teams/mobile/small_list_frame.h"

#include "app/lists/panels/app_smart_refresh.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<void> teamsSmallReload(QPointer<RefreshController> state, std::function<QCoro::Task<void>()> reload)
{
    auto reloading = reload();
    co_await reloading;
    if (state)
        state->refreshCompleted();
}

QCoro::Task<void> teamsSmallMore(QPointer<RefreshController> state, std::function<QCoro::Task<void>()> loadMore,
                                 std::function<bool()> hasMore)
{
    auto loading = loadMore();
    co_await loading;
    if (!state)
        co_return;
    if (hasMore())
        state->loadComplete();
    else
        state->loadNoData();
}

} // namespace

QCoro::Task<void> teamsSmallNothing()
{
    co_return;
}

TeamsSmallList makeTeamsSmallList(QWidget *owner, const QString &contentName, int rowGap,
                                  std::function<QCoro::Task<void>()> reload,
                                  std::function<QCoro::Task<void>()> loadMore, std::function<bool()> hasMore)
{
    TeamsSmallList frame;
    frame.refresh = new RefreshController(owner);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setObjectName(contentName);
    content->setStyleSheet(u"#%1{background:#F7F7F7;}"_s.arg(contentName));
    frame.column = new QVBoxLayout(content);
    frame.column->setContentsMargins(14, 12, 14, 24);
    frame.column->setSpacing(8);
    frame.list = new QVBoxLayout;
    frame.list->setSpacing(rowGap);
    scroll->setWidget(content);
    const QPointer<RefreshController> state(frame.refresh);
    frame.smart = new AppSmartRefresh(
        scroll, frame.refresh, hasMore(),
        [state, reload] { [[maybe_unused]] auto refreshing = teamsSmallReload(state, reload); },
        [state, loadMore, hasMore] { [[maybe_unused]] auto loading = teamsSmallMore(state, loadMore, hasMore); });
    return frame;
}
