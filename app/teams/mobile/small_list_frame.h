#pragma once

// The frame of the small-screen lists of the teams area: a grey scrolling
// column inside pull-to-refresh, the list's own layout in it, and the
// refresh state told when a refresh or a further page has ended.

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

class AppSmartRefresh;
class RefreshController;
class QVBoxLayout;
class QWidget;

struct TeamsSmallList {
    QVBoxLayout *column = nullptr; // what stands above the list goes here
    QVBoxLayout *list = nullptr;   // the rows
    AppSmartRefresh *smart = nullptr;
    RefreshController *refresh = nullptr;
};

// A finished task, for a list whose controller has gone.
QCoro::Task<void> teamsSmallNothing();

// `reload` runs on a pull down, `loadMore` on a pull up; `hasMore` says
// afterwards whether another page may follow.
TeamsSmallList makeTeamsSmallList(QWidget *owner, const QString &contentName, int rowGap,
                                  std::function<QCoro::Task<void>()> reload,
                                  std::function<QCoro::Task<void>()> loadMore, std::function<bool()> hasMore);
