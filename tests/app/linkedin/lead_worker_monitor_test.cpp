// A lead's worker monitor: reading the status, the texts of times and
// countdowns, the 10-second poll and 1-second countdown on the platform
// clock, skip-next, and that closing leaves no timer.

#include "tests/app/linkedin/linkedin_fixture.h"

#include "app/linkedin/linkedin_worker_monitor.h"
#include "app/linkedin/ui/linkedin_worker_monitor_dialog.h"
#include "platform/clock/clock.h"
#include "tests/support/task_runner.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

const QString kStatus = u"/api/sdr/leads/7/worker-status"_s;
const QString kSkip = u"/api/sdr/leads/7/skip-next"_s;

LinkedinLeadModel monitorLead()
{
    return LinkedinLeadModel::fromJson(QJsonObject{{u"id"_s, 7}, {u"full_name"_s, u"Ann Lee"_s}});
}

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
    for (auto [seconds, text] : {std::pair<qint64, QString>{0, u"0s"_s}, {45, u"45s"_s}, {125, u"2m 05s"_s},
                                 {3725, u"1h 2m"_s}})
        EXPECT_EQ(lead_worker::formatCountdown(seconds), text) << seconds;
    for (auto [seconds, text] : {std::pair<qint64, QString>{30, u"in 1 min"_s}, {5400, u"in 1h 30m"_s},
                                 {7200, u"in 2h"_s}, {3599, u"in 59 min"_s}})
        EXPECT_EQ(lead_worker::formatUpNextTime(seconds), text) << seconds;
    const LeadWorkerStatus read = LeadWorkerStatus::fromJson(statusBody(u"90"_s));
    EXPECT_EQ(read.nextTask->secondsRemaining, 90);
    EXPECT_EQ(read.upNext.size(), 1) << "elements that are not objects are skipped";
    EXPECT_EQ(LeadWorkerStatus::fromJson(statusBody(u"soon"_s)).nextTask->secondsRemaining, 0);
    EXPECT_EQ(LeadWorkerStatus::fromJson({}).uiState, u"Unknown"_s);
    EXPECT_FALSE(LeadWorkerStatus::fromJson(QJsonObject{{u"next_task"_s, 3}}).nextTask);
    EXPECT_TRUE(LeadWorkerStatus::fromJson(QJsonObject{{u"ui_state"_s, u"IDLE"_s}}).isIdle());
}

TEST_F(LeadWorkerMonitorTest, CountdownPollAndClose)
{
    platform::ManualClock clock;
    backend.answer("GET", kStatus, Answer::json(statusBody(3)));
    LeadWorkerMonitorController monitor(monitorLead());
    monitor.start();
    EXPECT_TRUE(monitor.loading());
    ASSERT_TRUE(waitUntil([&] { return !monitor.loading(); }));
    EXPECT_EQ(monitor.remaining(), 3);
    EXPECT_TRUE(monitor.isPolling());
    clock.advance(1000);
    EXPECT_EQ(monitor.remaining(), 2);
    clock.advance(2000);
    EXPECT_EQ(monitor.remaining(), 0);
    clock.advance(1000);
    EXPECT_EQ(monitor.remaining(), 0) << "it stops at zero";

    // The poll restarts the countdown from the service's value.
    backend.answer("GET", kStatus, Answer::json(statusBody(90)));
    clock.advance(6000);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", kStatus) == 2 && monitor.remaining() == 90; }));

    // A quiet failure keeps what is shown.
    backend.answer("GET", kStatus, Answer::detail(500, u"x"_s));
    runTask(monitor.fetchStatus(false));
    EXPECT_FALSE(monitor.failed());
    EXPECT_TRUE(monitor.status().has_value());

    monitor.close();
    EXPECT_FALSE(monitor.hasTimers());
    const qsizetype sent = backend.countOf("GET", kStatus);
    clock.advance(30000);
    QTest::qWait(20);
    EXPECT_EQ(backend.countOf("GET", kStatus), sent);
}

TEST_F(LeadWorkerMonitorTest, LoudFailureAndSkip)
{
    backend.answer("GET", kStatus, Answer::detail(500, u"x"_s));
    LeadWorkerMonitorController monitor(monitorLead());
    runTask(monitor.fetchStatus(true));
    EXPECT_TRUE(monitor.failed());
    EXPECT_FALSE(monitor.isPolling()) << "no poll before a load succeeded";

    backend.answer("GET", kStatus, Answer::json(statusBody(10)));
    backend.answer("POST", kSkip, Answer::json(QJsonObject{}, 202));
    runTask(monitor.skipNext());
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Next action skipped"_s); }));
    EXPECT_TRUE(waitUntil([&] { return monitor.status().has_value() && !monitor.failed(); })) << "skip refreshes";
    backend.answer("POST", kSkip, Answer::detail(404, u"x"_s));
    runTask(monitor.skipNext());
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Failed to skip next action"_s); }));
    EXPECT_FALSE(monitor.skipping());
    monitor.close();
}

TEST_F(LeadWorkerMonitorTest, DialogShowsTheStateAndStopsOnClose)
{
    backend.answer("GET", kStatus, Answer::json(statusBody(125)));
    auto *dialog = new LinkedinWorkerMonitorDialog(monitorLead(), window.get());
    window->layout()->addWidget(dialog);
    ASSERT_TRUE(waitUntil([&] { return dialog->findChild<QLabel *>(u"countdownPill"_s) != nullptr; }));
    EXPECT_EQ(dialog->findChild<QLabel *>(u"countdownPill"_s)->text(), u"2m 05s"_s);
    EXPECT_EQ(dialog->findChildren<QLabel *>(u"upNextTile"_s).size(), 1);
    EXPECT_TRUE(dialog->findChild<QPushButton *>(u"monitorSkip"_s)->isVisibleTo(dialog));
    if (qEnvironmentVariableIsSet("SHOTS")) {
        QTest::qWait(100); // the new parts are shown on the next pass of the event loop
        window->grab().save(qEnvironmentVariable("SHOTS") + u"/worker_monitor.png"_s);
    }
    dialog->findChild<QPushButton *>(u"monitorClose"_s)->click();
    EXPECT_FALSE(dialog->controller().hasTimers());
    delete dialog;
}
