// A lead's worker monitor: the sheet's reading, texts, 10-second poll,
// 1-second countdown and announced skip; then the desktop dialog's own
// reading and rules (the ring, the idle and failed views, the details, the
// tasks queued after the next one and the skip that tells only a failure).

#include "tests/support/keeps_place.h"
#include "tests/support/shown_icons.h"
#include "tests/app/linkedin/linkedin_fixture.h"

#include "app/linkedin/linkedin_worker_monitor.h"
#include "app/linkedin/ui/linkedin_worker_monitor_dialog.h"
#include "platform/clock/clock.h"
#include "tests/support/screen_shots.h"
#include "tests/support/task_runner.h"
#include "tests/support/test_clock.h"

#include <QJsonDocument>
#include <QLabel>
#include <QScrollBar>
#include <QScrollArea>
#include <QPushButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Lead id 7 is part of both paths, so the leads made by monitorLead() and by the dialog fixture's
// open() must carry the same id. With another id the answers set on these paths would not be the
// ones asked for.
const QString kStatus = u"/api/sdr/leads/7/worker-status"_s;
const QString kSkip = u"/api/sdr/leads/7/skip-next"_s;

LinkedinLeadModel monitorLead()
{
    return LinkedinLeadModel::fromJson(QJsonObject{{u"id"_s, 7}, {u"full_name"_s, u"Ann Lee"_s}});
}

// The seconds are taken as a raw JSON value, so a caller can send a number, a text such as "90",
// or a text that is no number. The last element of all_pending is a plain string on purpose: the
// reading has to pass over it and still return the task before it.
QJsonObject statusBody(const QJsonValue &seconds, const QString &state = u"running"_s)
{
    return QJsonObject{{u"ui_state"_s, state},
                       {u"status_message"_s, u"sending the invite"_s},
                       {u"next_task"_s, QJsonObject{{u"label"_s, u"Send invite"_s}, {u"seconds_remaining"_s, seconds}}},
                       {u"all_pending"_s, QJsonArray{QJsonObject{{u"label"_s, u"Opening message"_s},
                                                                 {u"seconds_remaining"_s, 5400}},
                                                     u"not an object"_s}}};
}

using LeadWorkerMonitorTest = LinkedinTest;

} // namespace

TEST(LeadWorkerTexts, CountdownsAndReading)
{
    // Minutes drop the seconds' zero padding nowhere here: 125 s is 2 min and 5 s and reads "2m
    // 05s". From an hour up the seconds are left out, so 3725 s (1 h, 2 min, 5 s) reads "1h 2m".
    for (auto [seconds, text] : {std::pair<qint64, QString>{0, u"0s"_s}, {45, u"45s"_s}, {125, u"2m 05s"_s},
                                 {3725, u"1h 2m"_s}})
        EXPECT_EQ(lead_worker::formatCountdown(seconds), text) << seconds;
    // Whole minutes are counted downwards but never shown as zero: 3599 s is 59 full minutes and
    // reads "in 59 min", while 30 s still reads "in 1 min". A full hour leaves its minutes out, so
    // 7200 s is "in 2h" and not "in 2h 0m".
    for (auto [seconds, text] : {std::pair<qint64, QString>{30, u"in 1 min"_s}, {5400, u"in 1h 30m"_s},
                                 {7200, u"in 2h"_s}, {3599, u"in 59 min"_s}})
        EXPECT_EQ(lead_worker::formatUpNextTime(seconds), text) << seconds;
    // Seconds that come as text are read as a number.
    const LeadWorkerStatus read = LeadWorkerStatus::fromJson(statusBody(u"90"_s));
    EXPECT_EQ(read.nextTask->secondsRemaining, 90);
    EXPECT_EQ(read.upNext.size(), 1) << "elements that are not objects are skipped";
    // A text that is no number counts as 0 seconds, and the task itself is still there; the arrow
    // would have nothing to point at if the whole task were dropped.
    EXPECT_EQ(LeadWorkerStatus::fromJson(statusBody(u"soon"_s)).nextTask->secondsRemaining, 0);
    EXPECT_EQ(LeadWorkerStatus::fromJson({}).uiState, u"Unknown"_s);
    // A next_task that is not an object gives no task at all, which differs from a task with 0
    // seconds.
    EXPECT_FALSE(LeadWorkerStatus::fromJson(QJsonObject{{u"next_task"_s, 3}}).nextTask);
    EXPECT_TRUE(LeadWorkerStatus::fromJson(QJsonObject{{u"ui_state"_s, u"IDLE"_s}}).isIdle());
}

TEST_F(LeadWorkerMonitorTest, CountdownPollAndClose)
{
    // Declared before the monitor, so it is destroyed after it. Time stands still between calls to
    // advance(), which is why exact seconds can be compared below.
    platform::ManualClock clock;
    backend.answer("GET", kStatus, Answer::json(statusBody(3)));
    LeadWorkerMonitorController monitor(monitorLead());
    monitor.start();
    // Loading is set before start() returns, while the answer arrives later through the event
    // loop; hence the check first and the wait after it.
    EXPECT_TRUE(monitor.loading());
    ASSERT_TRUE(waitUntil([&] { return !monitor.loading(); }));
    EXPECT_EQ(monitor.remaining(), 3);
    EXPECT_TRUE(monitor.isPolling());
    clock.advance(1000);
    EXPECT_EQ(monitor.remaining(), 2);
    // Two seconds in one step have to count as two ticks: 2 left becomes 0.
    clock.advance(2000);
    EXPECT_EQ(monitor.remaining(), 0);
    clock.advance(1000);
    EXPECT_EQ(monitor.remaining(), 0) << "it stops at zero";

    // The poll restarts the countdown from the service's value.
    backend.answer("GET", kStatus, Answer::json(statusBody(90)));
    // The steps above used 1000 + 2000 + 1000 = 4000 ms, so 6000 more reach the poll at 10
    // seconds. The count of 2 is the first load and this poll. No tick can lower the new 90 during
    // the wait, because the clock does not move by itself.
    clock.advance(6000);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", kStatus) == 2 && monitor.remaining() == 90; }));

    // A quiet failure keeps what is shown.
    backend.answer("GET", kStatus, Answer::detail(500, u"x"_s));
    // The argument decides whether a failure shows: false leaves failed() and the last status as
    // they were, true sets failed(), as the next test checks.
    runTask(monitor.fetchStatus(false));
    EXPECT_FALSE(monitor.failed());
    EXPECT_TRUE(monitor.status().has_value());

    monitor.close();
    EXPECT_FALSE(monitor.hasTimers());
    // Counted after close(), so that requests made before it do not matter. The 30 seconds that
    // follow would hold three polls if a timer were still running.
    const qsizetype sent = backend.countOf("GET", kStatus);
    clock.advance(30000);
    // A short wait in real time, so that a request wrongly sent would have reached the backend
    // before the count is compared.
    QTest::qWait(20);
    EXPECT_EQ(backend.countOf("GET", kStatus), sent);
}

TEST_F(LeadWorkerMonitorTest, LoudFailureAndSkip)
{
    backend.answer("GET", kStatus, Answer::detail(500, u"x"_s));
    LeadWorkerMonitorController monitor(monitorLead());
    // The load is run directly, without start(), so the failure is the first thing this monitor
    // ever sees.
    runTask(monitor.fetchStatus(true));
    EXPECT_TRUE(monitor.failed());
    EXPECT_FALSE(monitor.isPolling()) << "no poll before a load succeeded";

    // Both answers are set before the skip, since a skip that worked asks for the status again at
    // once. That refresh also has to clear the failure left by the load above.
    backend.answer("GET", kStatus, Answer::json(statusBody(10)));
    backend.answer("POST", kSkip, Answer::json(QJsonObject{}, 202));
    runTask(monitor.skipNext());
    // The controller on its own announces a skip that worked; inside the dialog the same skip
    // stays silent, which the last test of this file checks.
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Next action skipped"_s); }));
    EXPECT_TRUE(waitUntil([&] { return monitor.status().has_value() && !monitor.failed(); })) << "skip refreshes";
    backend.answer("POST", kSkip, Answer::detail(404, u"x"_s));
    runTask(monitor.skipNext());
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Failed to skip next action"_s); }));
    // The flag must be cleared after a failure too. A skip asked for while it is set sends
    // nothing, so a flag left standing would block later skips.
    EXPECT_FALSE(monitor.skipping());
    monitor.close();
}

// The desktop dialog's own reading and rules.

TEST(LeadWorkerDialogTexts, RingCountdownClockAndProgress)
{
    // The ring's text has its own rules. A negative wait reads "0s", the seconds are not padded
    // (125 s is "2m 5s", where formatCountdown gives "2m 05s"), and the minutes stay even when
    // zero (7200 s is "2h 0m").
    for (auto [seconds, text] : {std::pair<qint64, QString>{-5, u"0s"_s}, {0, u"0s"_s}, {45, u"45s"_s},
                                 {90, u"1m 30s"_s}, {125, u"2m 5s"_s}, {3725, u"1h 2m"_s}, {7200, u"2h 0m"_s}})
        EXPECT_EQ(lead_worker::formatRingCountdown(seconds), text) << seconds;
    EXPECT_EQ(lead_worker::formatClock(QDateTime(QDate(2025, 1, 1), QTime(9, 5, 7))), u"09:05:07"_s);
    // The filled part is the time gone by over the total: with 45 of 90 s left it is 45 / 90 =
    // 0.5. More left than the total (120 of 90) would be negative and is held at 0, and a total of
    // 0 gives 0 in place of a division by zero.
    for (auto [total, left, filled] : {std::tuple<qint64, qint64, double>{90, 90, 0.0}, {90, 45, 0.5}, {90, 0, 1.0},
                                       {90, 120, 0.0}, {0, 10, 0.0}})
        EXPECT_DOUBLE_EQ(lead_worker::ringProgress(total, left), filled) << total << " " << left;
}

TEST(LeadWorkerDialogReading, TheNextTaskIsNotListedAgainAndFallsBackToTheTopLevel)
{
    // The next task has neither a time nor seconds, so both must come from the top level. Its id
    // is the number 7, while the pending list repeats it as the text "7"; the two must still count
    // as the same task. The trailing 4 is no object.
    const QJsonObject reply{
        {u"ui_state"_s, u"queued"_s},
        {u"eta_utc"_s, u"2025-01-01T10:00:00Z"_s},
        {u"seconds_remaining"_s, u"600"_s},
        {u"next_task"_s, QJsonObject{{u"task_id"_s, 7}, {u"task_name"_s, u"send_invite"_s}}},
        {u"all_pending"_s, QJsonArray{QJsonObject{{u"task_id"_s, u"7"_s}}, QJsonObject{{u"task_id"_s, 8}, {u"label"_s, u"DM"_s}},
                                      QJsonObject{{u"task_id"_s, 9}}, 4}}};
    const LeadWorkerSummary read = LeadWorkerSummary::fromJson(reply);
    // Of four pending elements two remain: "7" is the next task again and 4 is not an object.
    ASSERT_EQ(read.alsoQueued.size(), 2);
    EXPECT_EQ(read.alsoQueued.at(0).taskId, u"8"_s);
    EXPECT_EQ(read.alsoQueued.at(1).taskId, u"9"_s);
    ASSERT_TRUE(read.firesAt) << "the top-level time when the next task has none";
    // Compared in UTC, so the result does not depend on the time zone of the machine.
    EXPECT_EQ(read.firesAt->toUTC().time(), QTime(10, 0));
    EXPECT_EQ(read.secondsRemaining, 600);
    // Nothing in the reply says PENDING; the reading supplies it for this queued task.
    EXPECT_EQ(read.workerState, u"PENDING"_s);
    EXPECT_TRUE(read.hasNextTask());

    // Nothing scheduled, whatever the state says.
    const LeadWorkerSummary idle = LeadWorkerSummary::fromJson(QJsonObject{{u"ui_state"_s, u"running"_s}});
    EXPECT_FALSE(idle.hasNextTask());
    EXPECT_TRUE(idle.alsoQueued.isEmpty());
}

namespace {

// Opens the real dialog in the fixture's window against the loopback backend, with time moved by
// hand. Widgets are looked up by object name, so these names are part of what the tests rely on
// and must change together with the dialog's.
class LeadWorkerDialogTest : public LinkedinTest
{
protected:
    // The pending list starts with the next task again (id 7), which the dialog must not list
    // twice. Task 9 has no label and no seconds, so it shows what the dialog falls back to.
    QJsonObject scheduled(qint64 seconds)
    {
        return QJsonObject{
            {u"ui_state"_s, u"queued"_s},
            {u"status_message"_s, u"Waiting for the send window"_s},
            {u"next_task"_s, QJsonObject{{u"task_id"_s, 7}, {u"task_name"_s, u"send_invite"_s},
                                         {u"label"_s, u"Send invite"_s}, {u"seconds_remaining"_s, seconds},
                                         {u"eta_utc"_s, u"2025-01-01T12:30:00Z"_s}}},
            {u"all_pending"_s, QJsonArray{QJsonObject{{u"task_id"_s, 7}, {u"label"_s, u"Send invite"_s}},
                                          QJsonObject{{u"task_id"_s, 8}, {u"label"_s, u"Opening message"_s},
                                                      {u"seconds_remaining"_s, 5400}},
                                          QJsonObject{{u"task_id"_s, 9}, {u"task_name"_s, u"like_post"_s}}}}};
    }

    // The window is the dialog's parent and would delete it, but the tests delete it themselves at
    // their end. A widget deleted that way leaves its parent, so it is not deleted twice.
    LinkedinWorkerMonitorDialog *open()
    {
        auto *dialog = new LinkedinWorkerMonitorDialog(
            LinkedinLeadModel::fromJson(
                QJsonObject{{u"id"_s, 7}, {u"full_name"_s, u"Ann Lee"_s}, {u"company"_s, u"Acme"_s}}),
            window.get());
        window->layout()->addWidget(dialog);
        return dialog;
    }

    static QString textOf(QWidget *dialog, const QString &name)
    {
        auto *label = dialog->findChild<QLabel *>(name);
        return label ? label->text() : u"<none>"_s;
    }
    // Looked up anew at each call, since the ring exists only in the view with a next task. It
    // returns null in the idle view, and a pointer kept from before a rebuild could point to a
    // deleted widget.
    static WorkerCountdownRing *ring(QWidget *dialog)
    {
        return dialog->findChild<WorkerCountdownRing *>(u"countdownRing"_s);
    }

    // As a member of the derived fixture it is destroyed before the members of LinkedinTest.
    // Deleting the dialog inside each test ends its timers while this clock still stands.
    TestClock clock;
};

} // namespace

TEST_F(LeadWorkerDialogTest, NextTaskRingCountsDownWithDetailsAndTheTasksQueuedAfterIt)
{
    // Set before the dialog opens, because opening it is enough to start the first load; no test
    // here calls start().
    backend.answer("GET", kStatus, Answer::json(scheduled(90)));
    LinkedinWorkerMonitorDialog *dialog = open();
    EXPECT_EQ(textOf(dialog, u"monitorLead"_s), u"Ann Lee · Acme"_s);
    ASSERT_TRUE(waitUntil([&] { return ring(dialog) != nullptr; }));
    EXPECT_EQ(ring(dialog)->text(), u"1m 30s"_s);
    EXPECT_EQ(ring(dialog)->caption(), u"UNTIL NEXT RUN"_s);
    EXPECT_DOUBLE_EQ(ring(dialog)->progress(), 0.0) << "empty at every fetch";
    EXPECT_EQ(textOf(dialog, u"statePill"_s), u"QUEUED"_s);
    EXPECT_TRUE(test_support::findIcon(dialog->findChild<QWidget *>(u"statePillBox"_s), u"dot"_s));
    EXPECT_EQ(textOf(dialog, u"taskTitle"_s), u"Send invite"_s);
    // Only the beginning is compared, so the check does not hang on how the hour itself is
    // written.
    EXPECT_TRUE(textOf(dialog, u"firesAtText"_s).startsWith(u"Fires at "_s));

    // The header's clock moves with each tick, the ring fills.
    const QString clockBefore = textOf(dialog, u"monitorClock"_s);
    // One second leaves 89 of 90: the text becomes "1m 29s" and the ring is filled by 1 / 90,
    // about 0.011. That is why the check below asks only for more than zero.
    clock.step(1000);
    EXPECT_EQ(ring(dialog)->text(), u"1m 29s"_s);
    EXPECT_GT(ring(dialog)->progress(), 0.0);
    EXPECT_NE(textOf(dialog, u"monitorClock"_s), clockBefore);

    // Only the tasks after the next one, numbered from 2, standing still.
    EXPECT_EQ(textOf(dialog, u"alsoQueuedHeading"_s), u"ALSO QUEUED  ·  2"_s);
    QStringList positions, names, times;
    for (QLabel *label : dialog->findChildren<QLabel *>(u"queuedPosition"_s))
        positions.append(label->text());
    for (QLabel *label : dialog->findChildren<QLabel *>(u"queuedName"_s))
        names.append(label->text());
    for (QLabel *label : dialog->findChildren<QLabel *>(u"queuedTime"_s))
        times.append(label->text());
    // The next task holds place 1, so the two others are 2 and 3. Task 9 shows its task_name for
    // want of a label, and "0s" for want of seconds; 5400 s is "1h 30m".
    EXPECT_EQ(positions, (QStringList{u"2"_s, u"3"_s}));
    EXPECT_EQ(names, (QStringList{u"Opening message"_s, u"like_post"_s}));
    EXPECT_EQ(times, (QStringList{u"1h 30m"_s, u"0s"_s}));

    // Technical details start folded; a click opens them.
    EXPECT_EQ(textOf(dialog, u"detailsToggleText"_s), u"Show technical details"_s);
    // findChild() finds hidden widgets too, so null means that the detail rows are not built until
    // the section is opened.
    EXPECT_EQ(dialog->findChild<QLabel *>(u"detail_Worker state"_s), nullptr);
    QWidget *toggle = dialog->findChild<QWidget *>(u"detailsToggle"_s);
    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
    EXPECT_EQ(textOf(dialog, u"detailsToggleText"_s), u"Hide technical details"_s);
    EXPECT_EQ(textOf(dialog, u"detail_Worker state"_s), u"PENDING"_s);
    EXPECT_EQ(textOf(dialog, u"detail_Dispatched at"_s), u"—"_s);

    auto *skip = dialog->findChild<QPushButton *>(u"monitorSkip"_s);
    EXPECT_TRUE(skip->isVisibleTo(dialog));
    // A single & in a button's text marks a shortcut letter in Qt, so a visible one has to be
    // stored as "&&". The check turns it back before comparing.
    EXPECT_EQ(skip->text().replace(u"&&"_s, u"&"_s), u"Skip & unblock lead"_s) << "one & shown, no shortcut mark";
    EXPECT_EQ(skip->toolTip(), u"Revoke the next queued task and unblock this lead"_s);
    window->resize(1280, 720);
    TestClock::flush();
    saveShot(*dialog, u"linkedin"_s, u"worker_monitor"_s);

    dialog->findChild<QPushButton *>(u"monitorClose"_s)->click();
    // The dialog object is still alive after its close button was clicked; what must have ended by
    // then are its timers.
    EXPECT_FALSE(dialog->controller().hasTimers());
    delete dialog;
}

// A poll refills the queued list in place: a reader scrolled down the list
// stays where they are, with the new waits shown.
TEST_F(LeadWorkerDialogTest, APollKeepsTheQueuedListsPlace)
{
    // Takes the usual answer and replaces its pending list by ten tasks: the next one again and
    // nine more, ids 8 to 16. Each waits the given seconds plus its id, so a new value changes the
    // text of the rows but not their number.
    const auto withQueue = [&](qint64 seconds) {
        QJsonObject status = scheduled(seconds);
        QJsonArray pending{QJsonObject{{u"task_id"_s, 7}, {u"label"_s, u"Send invite"_s}}};
        for (int i = 8; i <= 16; ++i)
            pending.append(QJsonObject{{u"task_id"_s, i}, {u"label"_s, u"Task %1"_s.arg(i)}, {u"seconds_remaining"_s, seconds + i}});
        status.insert(u"all_pending"_s, pending);
        return status;
    };
    backend.answer("GET", kStatus, Answer::json(withQueue(7200)));
    LinkedinWorkerMonitorDialog *dialog = open();
    window->resize(1280, 720);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return dialog->findChildren<QLabel *>(u"queuedName"_s).size() == 9; }));
    TestClock::flush();
    // The guarded pointer becomes null if the area is deleted. The comparison after the poll then
    // fails even if a new area were built at the same address.
    const QPointer<QScrollArea> area = dialog->findChild<QScrollArea *>(u"alsoQueuedArea"_s);
    ASSERT_TRUE(area);
    // Without something to scroll the test would pass without checking anything.
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0);

    backend.answer("GET", kStatus, Answer::json(withQueue(7260)));
    const qsizetype polls = backend.countOf("GET", kStatus);
    EXPECT_TRUE(keepsPlace({.page = dialog, .reload = [&] {
                                clock.step(LeadWorkerMonitorController::kPollMs);
                                // The count alone rises as soon as the request arrives, before the
                                // dialog has taken the answer; the new remaining time shows that
                                // it has. 7260 s is over an hour and does not tick, so the exact
                                // value can be waited for.
                                waitUntil([&] {
                                    return backend.countOf("GET", kStatus) > polls && dialog->controller().remaining() == 7260;
                                });
                            }, .at = 1}));
    EXPECT_EQ(dialog->findChild<QScrollArea *>(u"alsoQueuedArea"_s), area.data()) << "the list was kept";
    EXPECT_EQ(dialog->findChildren<QLabel *>(u"queuedName"_s).size(), 9);
    // The first row is task 8: 7260 + 8 = 7268 s, which is 2 h and 1 min. Before the poll it was
    // 7208 s, "2h 0m", so the rows did get their new text.
    EXPECT_EQ(dialog->findChildren<QLabel *>(u"queuedTime"_s).first()->text(), u"2h 1m"_s);
    delete dialog;
}

TEST_F(LeadWorkerDialogTest, AWaitOverAnHourStandsUntilTheNextPoll)
{
    backend.answer("GET", kStatus, Answer::json(scheduled(7200)));
    LinkedinWorkerMonitorDialog *dialog = open();
    ASSERT_TRUE(waitUntil([&] { return ring(dialog) != nullptr; }));
    EXPECT_EQ(ring(dialog)->text(), u"2h 0m"_s);
    EXPECT_FALSE(dialog->controller().isCountingDown());
    const QString clockBefore = textOf(dialog, u"monitorClock"_s);
    // Half of the 10-second poll interval: long enough for five ticks if the countdown ran, too
    // short for a poll.
    clock.step(5000);
    EXPECT_EQ(dialog->controller().remaining(), 7200);
    EXPECT_EQ(textOf(dialog, u"monitorClock"_s), clockBefore) << "no tick, no rebuild";

    // The poll brings a short wait, which counts down.
    backend.answer("GET", kStatus, Answer::json(scheduled(30)));
    // The second 5000 ms complete the 10 seconds and set off the poll. The countdown has to start
    // again from this answer, although it did not run for the one before.
    clock.step(5000);
    ASSERT_TRUE(waitUntil([&] { return dialog->controller().remaining() == 30; }));
    clock.step(1000);
    EXPECT_EQ(ring(dialog)->text(), u"29s"_s);
    delete dialog;
}

TEST_F(LeadWorkerDialogTest, IdleAndFailedViews)
{
    // No next task and no time: the idle view, whatever the state.
    backend.answer("GET", kStatus, Answer::json(QJsonObject{{u"ui_state"_s, u"running"_s}}));
    LinkedinWorkerMonitorDialog *dialog = open();
    ASSERT_TRUE(waitUntil([&] { return dialog->findChild<QWidget *>(u"monitorIdle"_s) != nullptr; }));
    EXPECT_EQ(textOf(dialog, u"idleTitle"_s), u"Drummel is idle"_s);
    EXPECT_EQ(textOf(dialog, u"idleText"_s),
              u"Nothing is scheduled for this lead right now. New activity will appear here in real time."_s);
    EXPECT_EQ(dialog->findChild<QWidget *>(u"detailsBox"_s), nullptr);
    // The button is hidden and not removed: it is found here, and the same one can show again with
    // the next task.
    EXPECT_FALSE(dialog->findChild<QPushButton *>(u"monitorSkip"_s)->isVisibleTo(dialog));
    EXPECT_EQ(ring(dialog), nullptr);

    // The header's refresh is loud: a failure shows the error panel.
    backend.answer("GET", kStatus, Answer::detail(500, u"x"_s));
    dialog->findChild<QPushButton *>(u"monitorRefresh"_s)->click();
    // Loading is already set when click() returns, which a quiet poll would not need to show.
    EXPECT_TRUE(dialog->controller().loading());
    ASSERT_TRUE(waitUntil([&] { return dialog->findChild<QWidget *>(u"monitorError"_s) != nullptr; }));
    EXPECT_EQ(textOf(dialog, u"monitorErrorText"_s), u"Could not load worker status."_s);
    EXPECT_EQ(dialog->findChild<QWidget *>(u"monitorIdle"_s), nullptr);
    EXPECT_NE(test_support::findIcon(dialog->findChild<QWidget *>(u"monitorError"_s), u"alert_circle"_s), nullptr)
        << "the failure leads with an error mark";
    // A dialog taller than the short failure keeps its header together.
    dialog->resize(dialog->width(), 680);
    // Lets the layout take the new height before positions are measured.
    QCoreApplication::processEvents();
    const QWidget *title = dialog->findChild<QWidget *>(u"monitorTitle"_s);
    const QWidget *who = dialog->findChild<QWidget *>(u"monitorLead"_s);
    // The distance from the title's lower edge to the top of the lead's line, both in the dialog's
    // coordinates. At most 8 pixels means that the spare height was not spread between them.
    EXPECT_LE(who->mapTo(dialog, QPoint()).y() - title->mapTo(dialog, QPoint(0, title->height())).y(), 8);
    EXPECT_LT(dialog->findChild<QWidget *>(u"monitorError"_s)->mapTo(dialog, QPoint()).y(), 120);
    saveShot(*dialog, u"linkedin"_s, u"worker_monitor_failed"_s);

    // Retry is loud too and brings the status back.
    backend.answer("GET", kStatus, Answer::json(scheduled(40)));
    dialog->findChild<QPushButton *>(u"monitorRetry"_s)->click();
    EXPECT_TRUE(dialog->controller().loading());
    ASSERT_TRUE(waitUntil([&] { return ring(dialog) != nullptr; }));
    EXPECT_EQ(dialog->findChild<QWidget *>(u"monitorError"_s), nullptr);
    // A loud failure is told by the panel alone, without a toast beside it.
    EXPECT_TRUE(toasts->texts.isEmpty());
    delete dialog;
}

// A refused skip says so; a skip that worked shows in the refreshed status.
TEST_F(LeadWorkerDialogTest, SkipTellsOnlyAFailureWaitsForItsRefreshAndNeverOverlaps)
{
    backend.answer("GET", kStatus, Answer::json(scheduled(90)));
    LinkedinWorkerMonitorDialog *dialog = open();
    ASSERT_TRUE(waitUntil([&] { return ring(dialog) != nullptr; }));
    auto *skip = dialog->findChild<QPushButton *>(u"monitorSkip"_s);

    backend.answer("POST", kSkip, Answer::detail(500, u"x"_s));
    skip->click();
    EXPECT_FALSE(skip->isEnabled()) << "disabled while skipping";
    // Asked for while the first skip is still under way, and not waited for. The task is kept in a
    // variable so that its result is not dropped on the spot.
    [[maybe_unused]] auto again = dialog->controller().skipNext();
    ASSERT_TRUE(waitUntil([&] { return !dialog->controller().skipping(); }));
    EXPECT_EQ(backend.countOf("POST", kSkip), 1) << "a second skip waits for the first";
    EXPECT_TRUE(skip->isEnabled());
    EXPECT_EQ(toasts->texts, QStringList{u"Failed to skip next action"_s});
    // Cleared so that the last check sees only messages from the second skip.
    toasts->texts.clear();

    backend.answer("POST", kSkip, Answer::json(QJsonObject{}, 202));
    backend.answer("GET", kStatus, Answer::json(QJsonObject{{u"ui_state"_s, u"idle"_s}}));
    // runTask() returns when the skip is over. The idle view is then checked without a wait, which
    // holds only if the skip includes its own refresh.
    runTask(dialog->controller().skipNext());
    EXPECT_NE(dialog->findChild<QWidget *>(u"monitorIdle"_s), nullptr) << "the skip ends after its refresh";
    EXPECT_FALSE(skip->isVisibleTo(dialog));
    // Gives a message that came late the time to appear before its absence is checked.
    QTest::qWait(20);
    EXPECT_TRUE(toasts->texts.isEmpty()) << "no message for a success";
    delete dialog;
}
