/*
 * Checks when watchers of an observable value or list run, in which order, and what happens when a
 * watcher, an owner or the field itself disappears during a notification. The tests subscribe
 * lambdas that write into local variables, change the field and compare the record straight away.
 * No event loop is run, because notification happens inside the changing call. The lambdas capture
 * those locals by reference, so the locals have to outlive the last change made to the field.
 */
#include "platform/rx/rx.h"

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using platform::Rx;
using platform::RxGuard;
using platform::RxList;
using platform::Subscription;

namespace {
// Must stay without operator==, since the assertion below relies on the concept rejecting it.
struct NoEquality
{
    int n = 0;
};
struct Record
{
    int id = 0;
    QString name;
    // The defaulted comparison covers both id and name, so a difference in either one counts as a
    // change.
    friend bool operator==(const Record &, const Record &) = default;
};
// A record without operator== cannot be held: Rx and RxList refuse it when
// compiled, so no field notifies on an unchanged value.
static_assert(!platform::ObservableValue<NoEquality>);
static_assert(platform::ObservableValue<Record>);
} // namespace

TEST(Rx, NotifiesSynchronouslyInSubscriptionOrderOnlyOnChange)
{
    Rx<int> field(1);
    QObject owner;
    QStringList log;
    // The returned handle is ignored here and the watcher still runs: dropping a Subscription does
    // not cancel it.
    field.watch(&owner, [&](int v) { log << QStringLiteral("a%1").arg(v); });
    field.watch(&owner, [&](int v) { log << QStringLiteral("b%1").arg(v); });
    field.watch(&owner, [&] { log << QStringLiteral("c"); });

    field.set(1);
    EXPECT_TRUE(log.isEmpty()) << "an equal value notifies nobody";

    field.set(2);
    EXPECT_EQ(log, QStringList({"a2", "b2", "c"})) << "all ran before set() returned";
    EXPECT_EQ(field.value(), 2);
    EXPECT_EQ(field(), 2);

    log.clear();
    // The value is still 2, so set(2) would stay silent; refresh() runs the watchers regardless.
    field.refresh();
    EXPECT_EQ(log, QStringList({"a2", "b2", "c"}));

    Rx<Record> record;
    int calls = 0;
    record.watch(&owner, [&] { ++calls; });
    // An empty record equals the initial one, so the three calls give 0 + 1 + 0 notifications.
    record.set({});
    record.set({7, QStringLiteral("Ada")});
    record.set({7, QStringLiteral("Ada")});
    EXPECT_EQ(calls, 1) << "a record notifies only when one of its fields changed";
}

TEST(Rx, WatcherDiesWithItsOwnerAndCanBeCancelled)
{
    Rx<QString> field;
    int ownedCalls = 0;
    int cancelledCalls = 0;
    auto owner = std::make_unique<QObject>();
    field.watch(owner.get(), [&] { ++ownedCalls; });
    // Without an owner, this watcher ends through its handle or together with the field.
    Subscription sub = field.watch(nullptr, [&] { ++cancelledCalls; });
    EXPECT_EQ(field.watcherCount(), 2);

    owner.reset();
    sub.cancel();
    EXPECT_FALSE(sub.isActive());
    field.set(QStringLiteral("x"));
    EXPECT_EQ(ownedCalls, 0);
    EXPECT_EQ(cancelledCalls, 0);
    EXPECT_EQ(field.watcherCount(), 0);

    // A handle outliving its field stays harmless.
    Subscription late;
    {
        Rx<int> shortLived;
        late = shortLived.watch(nullptr, [] {});
        EXPECT_TRUE(late.isActive());
    }
    EXPECT_FALSE(late.isActive());
    late.cancel();
}

TEST(Rx, WatchersMayUnsubscribeAndSubscribeDuringNotification)
{
    Rx<int> field;
    QObject owner;
    QStringList log;
    // Both handles are declared before the watchers because the first lambda cancels them by
    // reference. They are filled once watch() returns, well before set() runs the lambda.
    Subscription second;
    Subscription first;
    first = field.watch(&owner, [&](int v) {
        log << QStringLiteral("first%1").arg(v);
        first.cancel();  // itself
        second.cancel(); // the next one, before it ran
        // The lambda has cancelled itself by now, so it runs once and adds a single late watcher.
        // Without that, a further one would join on every change.
        field.watch(&owner, [&](int w) { log << QStringLiteral("late%1").arg(w); });
    });
    second = field.watch(&owner, [&](int v) { log << QStringLiteral("second%1").arg(v); });
    field.watch(&owner, [&](int v) { log << QStringLiteral("third%1").arg(v); });

    field.set(1);
    EXPECT_EQ(log, QStringList({"first1", "third1"})) << "a watcher added now waits for the next change";

    log.clear();
    // First and second are gone; third was registered before late, so it still runs ahead of it.
    field.set(2);
    EXPECT_EQ(log, QStringList({"third2", "late2"}));
}

TEST(Rx, WritesDuringNotificationSettleWithoutRecursionOrEndlessLoops)
{
    Rx<int> field;
    QObject owner;
    QList<int> seenByClamp;
    QList<int> seenByView;
    field.watch(&owner, [&](int v) {
        seenByClamp << v;
        // Traced for set(15): the clamp gets 15 and writes 10 while the round is running, then the
        // view runs and already gets 10. A second round hands 10 to both, min(10, 10) changes
        // nothing, and the notification ends.
        field.set(std::min(v, 10));
    });
    field.watch(&owner, [&](int v) { seenByView << v; });

    field.set(15);
    EXPECT_EQ(field.value(), 10);
    EXPECT_EQ(seenByClamp, QList<int>({15, 10}));
    EXPECT_EQ(seenByView, QList<int>({10, 10})) << "the view sees the current value in each round";

    // Two watchers that never agree: notification must still end.
    Rx<int> fight;
    // Writing v + 1 never repeats the value just received, so these rounds cannot settle by
    // equality and have to be cut off. The check asks only that set() returns with a value above
    // 1, leaving the number of rounds open.
    fight.watch(&owner, [&](int v) { fight.set(v + 1); });
    fight.set(1);
    EXPECT_GT(fight.value(), 1);
}

TEST(Rx, FieldDestroyedByItsOwnWatcherStopsNotifying)
{
    auto field = std::make_unique<Rx<int>>();
    int laterCalls = 0;
    // Destroys the field while its own set() is still on the call stack. From then on set() must
    // neither touch the field nor go on to the next watcher.
    field->watch(nullptr, [&] { field.reset(); });
    field->watch(nullptr, [&] { ++laterCalls; });
    field->set(1);
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(laterCalls, 0);
}

TEST(Rx, AGuardTellsWhetherItsFieldIsStillThere)
{
    auto value = std::make_unique<Rx<int>>(1);
    auto list = std::make_unique<RxList<int>>();
    const RxGuard valueGuard = value->guard();
    // A copy follows the same field as its source, so both turn null when the value is destroyed,
    // while the guard of the list is unaffected.
    const RxGuard copied = valueGuard;
    const RxGuard listGuard = list->guard();
    EXPECT_TRUE(valueGuard && copied && listGuard);
    value.reset();
    EXPECT_FALSE(valueGuard);
    EXPECT_TRUE(copied.isNull());
    EXPECT_TRUE(listGuard);
    list.reset();
    EXPECT_FALSE(listGuard);
    EXPECT_FALSE(RxGuard());

    // A field destroyed by its own watcher is gone for a guard at once,
    // though its watcher list lives until the notification ends.
    auto field = std::make_unique<Rx<int>>();
    const RxGuard fieldGuard = field->guard();
    bool seenGone = false;
    field->watch(nullptr, [&] {
        field.reset();
        // Read inside the watcher, since after set() returns the guard would be null in either
        // case. The flag is a local of the test, so it outlives the lambda.
        seenGone = !fieldGuard;
    });
    field->set(2);
    EXPECT_TRUE(seenGone);
}

TEST(RxList, EveryMutationNotifiesOnceAndNoOpRemovalsDoNotNotify)
{
    RxList<int> list(QList<int>{1, 2, 3});
    QObject owner;
    int calls = 0;
    QList<int> seen;
    list.watch(&owner, [&](const QList<int> &values) {
        ++calls;
        seen = values;
    });

    // One row of a sequence: the steps share one list, so each expected content builds on the row
    // before. Adding or moving a row changes the rows after it.
    struct Step
    {
        const char *what;
        std::function<void()> mutate;
        QList<int> expected;
        int notifications;
    };
    // An index past the end is treated differently by the two calls: insert(99, 7) appends,
    // removeAt(42) returns false and changes nothing. Removing several values is still one change:
    // from 1 to 6 the even 2, 4 and 6 go, the result is 3 and the watcher runs once.
    const Step steps[] = {
        {"add", [&] { list.add(4); }, {1, 2, 3, 4}, 1},
        {"addAll",
            [&] {
                list.addAll({5, 6});
            },
            {1, 2, 3, 4, 5, 6}, 1},
        {"insert", [&] { list.insert(0, 0); }, {0, 1, 2, 3, 4, 5, 6}, 1},
        {"insert past end", [&] { list.insert(99, 7); }, {0, 1, 2, 3, 4, 5, 6, 7}, 1},
        {"removeAt", [&] { EXPECT_TRUE(list.removeAt(0)); }, {1, 2, 3, 4, 5, 6, 7}, 1},
        {"removeAt out of range", [&] { EXPECT_FALSE(list.removeAt(42)); }, {1, 2, 3, 4, 5, 6, 7}, 0},
        {"removeOne", [&] { EXPECT_TRUE(list.removeOne(7)); }, {1, 2, 3, 4, 5, 6}, 1},
        {"removeOne missing", [&] { EXPECT_FALSE(list.removeOne(99)); }, {1, 2, 3, 4, 5, 6}, 0},
        {"removeIf several", [&] { EXPECT_EQ(list.removeIf([](int v) { return v % 2 == 0; }), 3); },
            {1, 3, 5}, 1},
        {"removeIf none", [&] { EXPECT_EQ(list.removeIf([](int v) { return v > 100; }), 0); }, {1, 3, 5}, 0},
        {"assignAll",
            [&] {
                list.assignAll({9, 8});
            },
            {9, 8}, 1},
        {"refresh", [&] { list.refresh(); }, {9, 8}, 1},
        {"clear", [&] { list.clear(); }, {}, 1},
    };
    for (const Step &step : steps) {
        // Counted afresh per step. The last seen contents are not reset, which is why they are
        // compared only where a notification is expected.
        calls = 0;
        step.mutate();
        EXPECT_EQ(calls, step.notifications) << step.what;
        EXPECT_EQ(list.values(), step.expected) << step.what;
        if (step.notifications > 0) {
            EXPECT_EQ(seen, step.expected) << step.what << ": the watcher saw the new contents";
        }
    }

    list.assignAll({4, 5});
    QList<int> iterated;
    for (int v : list)
        iterated << v;
    EXPECT_EQ(iterated, QList<int>({4, 5}));
    EXPECT_EQ(list[1], 5);
    EXPECT_EQ(list.size(), 2);
    EXPECT_FALSE(list.isEmpty());
}
