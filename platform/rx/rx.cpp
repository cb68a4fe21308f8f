#include "platform/rx/rx.h"

#include <QtGlobal>

#include <algorithm>

namespace platform {
namespace detail {

namespace {
// Watchers that keep writing a different value into the field they watch
// would otherwise never settle.
constexpr int kMaxRounds = 100;
} // namespace

quint64 WatcherList::add(QObject *owner, std::function<void()> callback)
{
    prune();
    auto watcher = std::make_shared<Watcher>();
    watcher->id = ++nextId_;
    watcher->owner = owner;
    watcher->owned = owner != nullptr;
    watcher->callback = std::move(callback);
    watchers_.push_back(std::move(watcher));
    return nextId_;
}

void WatcherList::remove(quint64 id)
{
    // Only marked here: a round in progress may hold the watcher in its
    // snapshot, and its callback may be the one running right now.
    for (const auto &watcher : watchers_) {
        if (watcher->id == id)
            watcher->active = false;
    }
}

bool WatcherList::isActive(quint64 id) const
{
    if (!alive_)
        return false;
    return std::any_of(
        watchers_.cbegin(), watchers_.cend(), [id](const auto &w) { return w->id == id && w->isLive(); });
}

qsizetype WatcherList::activeCount() const
{
    return std::count_if(watchers_.cbegin(), watchers_.cend(), [](const auto &w) { return w->isLive(); });
}

void WatcherList::prune()
{
    if (notifying_)
        return;
    std::erase_if(watchers_, [](const auto &w) { return !w->isLive(); });
}

void WatcherList::notify()
{
    if (!alive_)
        return;
    if (notifying_) {
        pending_ = true; // delivered by the round loop below, once this round ends
        return;
    }
    notifying_ = true;
    int rounds = 0;
    do {
        pending_ = false;
        const auto snapshot = watchers_; // watchers added now wait for the next change
        for (const auto &watcher : snapshot) {
            if (!alive_)
                return;
            if (watcher->isLive())
                watcher->callback();
        }
    } while (alive_ && pending_ && ++rounds < kMaxRounds);
    if (alive_ && pending_)
        qWarning("Rx: watchers keep changing the value they watch; stopped after %d rounds", kMaxRounds);
    pending_ = false;
    notifying_ = false;
    prune();
}

void WatcherList::invalidate()
{
    alive_ = false;
    watchers_.clear(); // a round in progress holds its own snapshot
}

} // namespace detail

void Subscription::cancel()
{
    if (const auto list = list_.lock())
        list->remove(id_);
    list_.reset();
}

bool Subscription::isActive() const
{
    const auto list = list_.lock();
    return list && list->isActive(id_);
}

} // namespace platform
