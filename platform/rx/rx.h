#pragma once
// Observable fields for controllers: a screen watches them and redraws what
// changed.
//
//   Rx<bool> isLoading;
//   isLoading.watch(this, [this](bool busy) { button->setBusy(busy); });
//   isLoading.set(true);             // the watcher has run when set() returns
//
// Rules every watcher can rely on:
// - Notification is synchronous and in subscription order; a watcher is not
//   called for the value it was subscribed at, only for later changes.
// - A watcher whose owner QObject is destroyed is never called again.
// - Watchers may cancel themselves or others, subscribe new ones (called from
//   the next change on) and write the same field while being notified. Such a
//   write takes effect at once and is delivered to every watcher in one more
//   round after the current round, still before the outer set() returns;
//   rounds stop when the value settles.
// - Rx and RxList are fields of their owner: neither copyable nor movable.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace detail {

// The watcher bookkeeping shared by every observable type. It lives behind a
// shared_ptr so that subscriptions may outlive the field and a field may be
// destroyed by one of its own watchers.
class WatcherList
{
public:
    quint64 add(QObject *owner, std::function<void()> callback);
    void remove(quint64 id);
    bool isActive(quint64 id) const;
    qsizetype activeCount() const;
    // Runs every live watcher; called by the field after its value changed.
    void notify();
    // The field is gone: no watcher runs again.
    void invalidate();
    bool isAlive() const { return alive_; }

private:
    struct Watcher
    {
        quint64 id = 0;
        QPointer<QObject> owner;
        bool owned = false; // owner given: the watcher dies with it
        bool active = true;
        std::function<void()> callback;
        bool isLive() const { return active && (!owned || !owner.isNull()); }
    };
    void prune();

    std::vector<std::shared_ptr<Watcher>> watchers_;
    quint64 nextId_ = 0;
    bool notifying_ = false;
    bool pending_ = false;
    bool alive_ = true;
};

template <typename F, typename T>
void invokeWatcher(F &callback, const T &value)
{
    if constexpr (std::invocable<F &, const T &>)
        callback(value);
    else
        callback();
}

} // namespace detail

// A watcher callback of a field holding T: takes `const T &` or nothing.
template <typename F, typename T>
concept WatcherOf = std::invocable<F &, const T &> || std::invocable<F &>;

// A handle on one watcher. Copyable and non-owning: dropping it does not
// unsubscribe; cancel() does. Safe to use after the field is gone.
class Subscription
{
public:
    Subscription() = default;
    void cancel();
    bool isActive() const;

private:
    template <typename>
    friend class Rx;
    template <typename>
    friend class RxList;
    Subscription(std::weak_ptr<detail::WatcherList> list, quint64 id) : list_(std::move(list)), id_(id) {}

    std::weak_ptr<detail::WatcherList> list_;
    quint64 id_ = 0;
};

// What an observable holds compares with operator==, so that set() can tell
// an unchanged value and notify nobody. A record held in an Rx or RxList
// without one fails to compile here, naming the record in the instantiation
// note; give it `friend bool operator==(const X &, const X &) = default;`.
template <typename T>
concept ObservableValue = std::equality_comparable<T>;

// Whether a field still exists, for code that holds it by reference across
// a wait (a picker, a request): take the guard before the wait and check it
// after, as a QPointer is checked for a QObject. Copyable; it never keeps the
// field alive.
//
//   const platform::RxGuard alive = value.guard();
//   const auto picked = co_await pick(context);
//   if (alive && picked)
//       value.set(*picked);
class RxGuard
{
public:
    RxGuard() = default;
    explicit operator bool() const
    {
        const std::shared_ptr<detail::WatcherList> list = list_.lock();
        return list && list->isAlive();
    }
    bool isNull() const { return !bool(*this); }

private:
    template <typename>
    friend class Rx;
    template <typename>
    friend class RxList;
    explicit RxGuard(std::weak_ptr<detail::WatcherList> list) : list_(std::move(list)) {}

    std::weak_ptr<detail::WatcherList> list_;
};

// One observable value. set() notifies only when the value differs.
template <typename T>
class Rx
{
    static_assert(ObservableValue<T>,
                  "a value held in platform::Rx needs operator== (default it in the record), "
                  "else set() would notify on every unchanged value");

public:
    Rx() = default;
    explicit Rx(T initial) : value_(std::move(initial)) {}
    ~Rx() { watchers_->invalidate(); }
    Q_DISABLE_COPY_MOVE(Rx)

    const T &value() const { return value_; }
    const T &operator()() const { return value_; }

    void set(T value)
    {
        if (value_ == value)
            return;
        value_ = std::move(value);
        notify();
    }

    // Notifies unconditionally, e.g. after the caller changed what the value
    // refers to without changing the value itself.
    void refresh() { notify(); }

    // `callback` takes `const T &` or nothing. With a null owner the watcher
    // lives until it is cancelled or the field is destroyed.
    template <WatcherOf<T> F>
    Subscription watch(QObject *owner, F callback)
    {
        const quint64 id = watchers_->add(
            owner, [this, cb = std::move(callback)]() mutable { detail::invokeWatcher(cb, value_); });
        return Subscription(watchers_, id);
    }

    qsizetype watcherCount() const { return watchers_->activeCount(); }
    // Tells, after a wait, whether this field is still there.
    RxGuard guard() const { return RxGuard(watchers_); }

private:
    void notify()
    {
        const auto keepAlive = watchers_; // a watcher may destroy this field
        keepAlive->notify();
    }

    T value_{};
    std::shared_ptr<detail::WatcherList> watchers_ = std::make_shared<detail::WatcherList>();
};

// An observable list. Every mutating call notifies once; the remove calls
// only when they removed something. assignAll notifies even with the same
// rows (a page that follows a load through its rows learns the load ended);
// the rows compare, so a page can tell which of them changed.
template <typename T>
class RxList
{
    static_assert(ObservableValue<T>,
                  "a record held in platform::RxList needs operator== (default it in the record), "
                  "so that a page can tell which rows changed");

public:
    using const_iterator = typename QList<T>::const_iterator;

    RxList() = default;
    explicit RxList(QList<T> initial) : values_(std::move(initial)) {}
    ~RxList() { watchers_->invalidate(); }
    Q_DISABLE_COPY_MOVE(RxList)

    const QList<T> &values() const { return values_; }
    const QList<T> &operator()() const { return values_; }
    qsizetype size() const { return values_.size(); }
    bool isEmpty() const { return values_.isEmpty(); }
    const T &at(qsizetype i) const { return values_.at(i); }
    const T &operator[](qsizetype i) const { return values_.at(i); }
    const_iterator begin() const { return values_.cbegin(); }
    const_iterator end() const { return values_.cend(); }

    void add(T value)
    {
        values_.append(std::move(value));
        notify();
    }
    void addAll(const QList<T> &values)
    {
        values_.append(values);
        notify();
    }
    // `i` is clamped to [0, size()].
    void insert(qsizetype i, T value)
    {
        values_.insert(std::clamp<qsizetype>(i, 0, values_.size()), std::move(value));
        notify();
    }
    // Out-of-range indexes are ignored (nothing removed, no notification).
    bool removeAt(qsizetype i)
    {
        if (i < 0 || i >= values_.size())
            return false;
        values_.removeAt(i);
        notify();
        return true;
    }
    bool removeOne(const T &value)
    {
        if (!values_.removeOne(value))
            return false;
        notify();
        return true;
    }
    template <typename Predicate>
    qsizetype removeIf(Predicate predicate)
    {
        const qsizetype removed = values_.removeIf(predicate);
        if (removed > 0)
            notify();
        return removed;
    }
    void assignAll(QList<T> values)
    {
        values_ = std::move(values);
        notify();
    }
    void clear()
    {
        values_.clear();
        notify();
    }
    void refresh() { notify(); }

    // `callback` takes `const QList<T> &` or nothing.
    template <WatcherOf<QList<T>> F>
    Subscription watch(QObject *owner, F callback)
    {
        const quint64 id = watchers_->add(
            owner, [this, cb = std::move(callback)]() mutable { detail::invokeWatcher(cb, values_); });
        return Subscription(watchers_, id);
    }

    qsizetype watcherCount() const { return watchers_->activeCount(); }
    // Tells, after a wait, whether this field is still there.
    RxGuard guard() const { return RxGuard(watchers_); }

private:
    void notify()
    {
        const auto keepAlive = watchers_;
        keepAlive->notify();
    }

    QList<T> values_;
    std::shared_ptr<detail::WatcherList> watchers_ = std::make_shared<detail::WatcherList>();
};

using RxBool = Rx<bool>;
using RxInt = Rx<int>;
using RxDouble = Rx<double>;
using RxString = Rx<QString>;

} // namespace platform
