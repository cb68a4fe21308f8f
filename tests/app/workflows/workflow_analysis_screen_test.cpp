/*
 * Checks the workflow analysis pages, desktop and small, and the functions that turn their figures
 * into texts, colours and positions. Most page tests script the analytics, the record and the runs
 * of workflow 7, open a page, and then change an answer and load again. The widgets found before a
 * reload are compared with those after it by pointer, and keepsPlace watches scroll positions,
 * typed text and focus, so a page that rebuilds itself fails even when it looks the same. The
 * answers must be scripted before the page is made, since it loads at once. The desktop page
 * offers its own controller, while the small one works on the controller the test has put into the
 * locator.
 */
#include "tests/app/workflows/workflows_fixture.h"
#include "tests/support/app_look.h"
#include "tests/support/keeps_place.h"
#include "tests/support/readability.h"
#include "tests/support/screen_shots.h"
#include "tests/support/task_runner.h"
#include "tests/support/shown_icons.h"
#include "tests/support/keeps_place.h"

#include "app/workflows/analysis/desktop/workflow_analysis_screen_desktop.h"
#include "app/workflows/analysis/workflow_analysis_texts.h"
#include "app/workflows/analysis/workflow_analysis_widgets.h"
#include "app/ui_kit/charts/chart_kit.h"
#include "app/workflows/analysis/mobile/workflow_analysis_dashboard.h"
#include "platform/locator/locator.h"
#include "app/workflows/desktop/workflow_list_parts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QScrollBar>
#include <QImage>
#include <QScrollArea>

#include "app/lists/table/dt_section_failure.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/widgets/anchored_popup.h"

using namespace Qt::StringLiterals;
using loopback::Answer;
using namespace workflow_texts;

// Each function is held to its edges: missing values, values just under a change of unit, and
// input it can't read.
TEST(WorkflowAnalysisTextsTest, FiguresAndLabels)
{
    // Rounded to whole percents, halves upwards: 1 of 8 is 12.5 and shows 13%. Without any runs
    // there is no share to give, so a dash stands there and not 0%.
    EXPECT_EQ(failedShare(1, 3), u"33%"_s);
    EXPECT_EQ(failedShare(2, 3), u"67%"_s);
    EXPECT_EQ(failedShare(1, 8), u"13%"_s);
    EXPECT_EQ(failedShare(0, 0), u"\u2014"_s);
    EXPECT_EQ(grouped(1234567), u"1,234,567"_s);
    EXPECT_EQ(grouped(7), u"7"_s);
    // Seconds are rounded before they are split: 59.6 becomes 60 and so a minute, while 45 stays
    // under one. Whole seconds left over are dropped: 3725 is 1 h 2 min 5 s and shows 1h 2m.
    const QList<QPair<double, QString>> durations{{0, u"0m"_s}, {45, u"0m"_s}, {59.6, u"1m"_s}, {3725, u"1h 2m"_s}, {7200, u"2h 0m"_s}};
    for (const auto &[seconds, text] : durations)
        EXPECT_EQ(hoursMinutes(seconds), text) << seconds;
    // A missing duration is a dash, which keeps it apart from a short one: 30 seconds show 0m.
    EXPECT_EQ(runDuration(std::nullopt), u"\u2014"_s);
    EXPECT_EQ(runDuration(30), u"0m"_s);
    // The unit is chosen before rounding: 999.6 is still under a thousand and shows 1000ms, while
    // 1540 goes over to seconds. The card's text follows the same border in its own wording, but
    // avgMsText stays with milliseconds even at 1520.
    EXPECT_EQ(inspectorAvgText(999.6), u"1000ms"_s);
    EXPECT_EQ(inspectorAvgText(1540), u"1.5s"_s);
    EXPECT_EQ(avgMsText(1520), u"1520.0ms"_s);
    EXPECT_EQ(cardAvgText(999.6), u"Avg 1000 ms"_s);
    EXPECT_EQ(cardAvgText(1000), u"Avg 1.0 s"_s);
    EXPECT_EQ(ratePercent(1, 2), 50);
    // The row's width less 72, shared by seven cards and held between 140 and 240. At 800 the
    // share would be 104 and is raised to 140, at 1200 it is 161, and at 2000 it would be 275 and
    // is cut to 240.
    EXPECT_EQ(workflow_desktop_tabs::statCardWidth(800), 140);
    EXPECT_EQ(workflow_desktop_tabs::statCardWidth(1200), (1200 - 72) / 7);
    EXPECT_EQ(workflow_desktop_tabs::statCardWidth(2000), 240);
    // The first eight characters after a hash sign; the remaining four of this id are left out.
    EXPECT_EQ(shortId(u"abcdefghijkl"_s), u"#abcdefgh"_s);

    // A node type and an action type with the label the pair should get. An empty value stands for
    // one the backend did not give.
    struct Kind {
        QString node, action, label;
    };
    // The node type decides first: a trigger stays a trigger although its action is send_email.
    // The action counts for an action node, where li_invite gives LinkedIn; an action not known,
    // such as update_field, leaves the node type itself as the label.
    const QList<Kind> kinds{{u"trigger"_s, u"send_email"_s, u"Trigger"_s}, {u"email"_s, {}, u"Email"_s},
                            {u"action"_s, u"li_invite"_s, u"LinkedIn"_s}, {u"delay"_s, {}, u"Delay"_s},
                            {u"action"_s, u"update_field"_s, u"action"_s}, {{}, {}, u"Node"_s}};
    for (const Kind &k : kinds)
        EXPECT_EQ(nodeTypeSpec(k.node, k.action).label, k.label) << qPrintable(k.node);
    // This lookup ignores case. A kind it doesn't know keeps its own name with a capital first
    // letter, and an empty one gets a dash.
    EXPECT_EQ(nodeKind(u"EMAIL"_s).label, u"Email"_s);
    EXPECT_EQ(nodeKind(u"custom_step"_s).label, u"Custom_step"_s);
    EXPECT_EQ(nodeKind(QString()).label, u"\u2014"_s);

    // Heat: desktop ratio steps, the small screen's ceil steps, the first peak.
    const QList<HourlyHeat> heat{{9, 10}, {14, 4}, {20, 2}};
    // The second argument is the busiest hour's count, so the shade follows the share of it: 4 of
    // 10 is lighter than 10 of 10 and darker than 2 of 10, and an hour without runs still has a
    // pale tint.
    EXPECT_EQ(desktopHeatColor(10, 10), QColor(0xFF2E7D32));
    EXPECT_EQ(desktopHeatColor(4, 10), QColor(0xFF86C786));
    EXPECT_EQ(desktopHeatColor(2, 10), QColor(0xFFC6E6C6));
    EXPECT_EQ(desktopHeatColor(0, 10), QColor(0xFFEEF8EE));
    EXPECT_EQ(peakHour(heat)->hour, 9);
    // Hours with equal counts leave the earlier one as the peak, even when both counts are 0.
    // Without hours there is no peak at all.
    EXPECT_EQ(peakHour({{3, 0}, {4, 0}})->hour, 3);
    EXPECT_FALSE(peakHour({}));
    // A quarter of the maximum is step 1 and the maximum itself step 4. Step 0 is left to hours
    // without runs, as rounding up lifts a small count to step 1.
    EXPECT_EQ(heatStep(10, 40), 1);
    EXPECT_EQ(heatStep(40, 40), 4);
    EXPECT_EQ(heatStep(0, 40), 0);
    EXPECT_EQ(twelveHour(0), u"12:00 AM"_s);
    EXPECT_EQ(twelveHour(14), u"2:00 PM"_s);

    // The filter compares without regard to case, so "Completed" from the backend passes as
    // completed.
    EXPECT_TRUE(leadPasses(LeadFilter::passed, u"Completed"_s));
    EXPECT_TRUE(leadPasses(LeadFilter::condFailed, u"cond_failed"_s));
    EXPECT_FALSE(leadPasses(LeadFilter::runFailed, u"running"_s));
    // Only the first letter is raised and the others are lowered: RUNNING turns into Running, and
    // the underscore of run_failed stays.
    EXPECT_EQ(runStatusChip(u"run_failed"_s), u"Run_failed"_s);
    EXPECT_EQ(runStatusChip(u"RUNNING"_s), u"Running"_s);
    StepLog invite;
    invite.nodeLabel = u"Send invitation"_s;
    // The label is cut after five characters and not trimmed afterwards, so the blank after "Send"
    // is part of the result.
    EXPECT_EQ(stepShortLabel(invite), u"Send "_s);
    // A start time that can't be parsed is shown as it came and not replaced by a dash.
    EXPECT_EQ(runStarted(u"soon"_s), u"soon"_s);

    // The first row of the page stays in view when the page size changes.
    EXPECT_EQ(emailPageAfterSizeChange(3, 50, 100, 500), 2);
    EXPECT_EQ(emailPageAfterSizeChange(2, 20, 500, 500), 1);
    // Page 5 at 20 begins after 80 rows, which would be page 2 at 50. With 40 rows in all there is
    // no second page, so the result is held at the last one; with no rows at all it is still 1.
    EXPECT_EQ(emailPageAfterSizeChange(5, 20, 50, 40), 1);
    EXPECT_EQ(emailPageAfterSizeChange(4, 20, 50, 0), 1);
    EXPECT_EQ(scheduleWindow(u"08:00"_s, u"18:00"_s, u"UTC"_s), u"08:00 \u2013 18:00 (UTC)"_s);
    // One missing time is drawn as --:-- and a missing zone takes its brackets with it. With both
    // times missing there is no window to show, and the text is empty although a zone is set.
    EXPECT_EQ(scheduleWindow({}, u"18:00"_s, {}), u"--:-- \u2013 18:00"_s);
    EXPECT_EQ(scheduleWindow({}, {}, u"UTC"_s), QString());
    EXPECT_EQ(delayPreview(u"2"_s, {}), u"2 minutes"_s);
    // A text that is not a number counts as missing, so the other value stands alone. Two numbers
    // are shown in the order given, 12 before 3, without being swapped.
    EXPECT_EQ(delayPreview(u"x"_s, u"10"_s), u"10 minutes"_s);
    EXPECT_EQ(delayPreview(u"12"_s, u"3"_s), u"12 \u2013 3 minutes"_s);
    EXPECT_EQ(delayPreview({}, {}), u"No random delay configured"_s);
}

// Shared ground for the page tests: the answers for workflow 7, ways to open the page and its
// e-mail settings, and a reader for labels by name.
class WorkflowAnalysisScreenTest : public WorkflowsTest
{
protected:
    // Scripts what the page reads on opening: the analytics, the workflow's record and its runs. A
    // test that needs another answer scripts that path again after this call and before the page
    // is made. The name is left empty on purpose, and one failed run of eight gives the share
    // checked in the header test.
    void answerWorkflow(const QString &status)
    {
        backend.answer("GET", u"/workflows/7/analytics/"_s,
                       Answer::json(QJsonObject{{u"workflow_id"_s, u"7"_s}, {u"workflow_status"_s, status},
                                                {u"node_count"_s, 5}, {u"edge_count"_s, 4},
                                                {u"top_stats"_s, QJsonObject{{u"total_runs"_s, 8}, {u"failed_runs"_s, 1}}}}));
        backend.answer("GET", u"/workflows/7/"_s, Answer::json(QJsonObject{{u"id"_s, u"7"_s}, {u"name"_s, QString()}}));
        backend.answer("GET", u"/workflows/7/runs/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
    }

    // Waits until the analytics hold something, so it can't be used where they are scripted to
    // fail; those tests make the page themselves and count answers. A failed record or failed runs
    // don't hold it up.
    WorkflowAnalysisScreenDesktop *openPage()
    {
        auto *page = new WorkflowAnalysisScreenDesktop(u"7"_s);
        window->layout()->addWidget(page);
        EXPECT_TRUE(waitUntil([page] { return !page->controller().isLoading() && !page->controller().analytics.isEmpty(); }));
        TestClock::flush();
        return page;
    }

    // The Email tab's settings, opened: their min delay once it shows.
    QLineEdit *openEmailSettings(WorkflowAnalysisScreenDesktop *page)
    {
        // The e-mail tab has to be chosen first, as its sub-tabs are looked for among those
        // visible on the page.
        page->selectTab(WorkflowAnalysisScreenDesktop::Tab::email);
        TestClock::flush();
        // Other tabs have strips with buttons of the same name, so the text and the visibility
        // pick the right one.
        for (QAbstractButton *tab : page->findChildren<QAbstractButton *>(u"subTab"_s))
            if (tab->text() == u"Email Settings" && tab->isVisibleTo(page))
                tab->click();
        QLineEdit *min = nullptr;
        waitUntil([&] {
            min = page->findChild<QLineEdit *>(u"delayMin"_s);
            return min && min->isVisibleTo(page);
        });
        // Looked at once more because the wait may have run out: a field that was found but is
        // still hidden gives null, and the caller's assert stops the test.
        return min && min->isVisibleTo(page) ? min : nullptr;
    }

    // Several tabs can have a label of the same name, so hidden ones are passed over and the first
    // visible one is read. The result is empty when none is visible, which tests also use to check
    // that a label is not shown.
    QString text(const QString &name) const
    {
        const QList<QLabel *> labels = window->findChildren<QLabel *>(name);
        for (QLabel *label : labels)
            if (label->isVisibleTo(window.get()))
                return label->text();
        return {};
    }

    // Stands still until a test steps it, so that nothing on the pages changes merely because real
    // time has passed.
    TestClock clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
};

TEST_F(WorkflowAnalysisScreenTest, HeaderFollowsTheStatusAndTheDashboardItsFigures)
{
    answerWorkflow(u"active"_s);
    WorkflowAnalysisScreenDesktop *page = openPage();
    // The record's name is empty, so the header falls back to its general title.
    EXPECT_EQ(text(u"workflowAnalysisTitle"_s), u"Workflow Details"_s);
    EXPECT_EQ(text(u"workflowStatusPill"_s), u"active"_s);
    auto *button = window->findChild<QPushButton *>(u"workflowStatusButton"_s);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), u"Pause"_s);
    QStringList subs;
    for (QLabel *label : page->findChildren<QLabel *>(u"statSub"_s))
        subs.append(label->text());
    // One failed run of eight is 12.5 percent, shown as 13%. The failure message prints the texts
    // of all the cards, since a card is not looked up by name here.
    EXPECT_TRUE(subs.contains(u"13%"_s)) << subs.join(u'|').toStdString();
    // The seven cards follow the row's width.
    QWidget *row = page->findChild<QWidget *>(u"workflowStatRow"_s);
    ASSERT_TRUE(row);
    // Worked out from the width the row really got, so the check holds whatever the window leaves
    // it.
    const int expected = workflow_desktop_tabs::statCardWidth(row->width());
    for (QWidget *card : row->findChildren<QWidget *>(u"workflowStatCard"_s))
        EXPECT_EQ(card->width(), expected);

    // The pause answers without a body and the scripted analytics still say "active", so the
    // "paused" that follows comes from the controller itself.
    backend.answer("POST", u"/workflows/7/pause/"_s, Answer::noContent());
    button->click();
    ASSERT_TRUE(waitUntil([page] { return page->controller().workflowStatus() == u"paused"_s; }));
    TestClock::flush();
    EXPECT_EQ(text(u"workflowStatusPill"_s), u"paused"_s);
    // Looked up anew, so the check holds whether the header changed its button or made another.
    EXPECT_EQ(window->findChild<QPushButton *>(u"workflowStatusButton"_s)->text(), u"Activate"_s);

    page->selectTab(WorkflowAnalysisScreenDesktop::Tab::canvas);
    TestClock::flush();
    EXPECT_EQ(text(u"comingSoonText"_s), u"Canvas \u2014 coming soon"_s);
}

TEST_F(WorkflowAnalysisScreenTest, DashboardTrendDrawsThinLinesOverLightGreyDashes)
{
    answerWorkflow(u"active"_s);
    const QJsonArray days{QJsonObject{{u"date"_s, u"2026-12-01"_s}, {u"completed"_s, 4}, {u"failed"_s, 1}, {u"skipped"_s, 0}},
                          QJsonObject{{u"date"_s, u"2026-12-02"_s}, {u"completed"_s, 6}, {u"failed"_s, 0}, {u"skipped"_s, 2}}};
    const QJsonArray hours{QJsonObject{{u"hour"_s, 9}, {u"count"_s, 10}}, QJsonObject{{u"hour"_s, 14}, {u"count"_s, 4}}};
    const QJsonArray failing{QJsonObject{{u"label"_s, u"Send welcome"_s}, {u"node_type"_s, u"email"_s},
                                         {u"fail_count"_s, 3}, {u"last_error"_s, u"SMTP 550 mailbox unavailable"_s}}};
    // Replaces the analytics scripted by answerWorkflow and leaves its record and runs in place.
    backend.answer("GET", u"/workflows/7/analytics/"_s,
                   Answer::json(QJsonObject{{u"workflow_id"_s, u"7"_s}, {u"workflow_status"_s, u"active"_s},
                                            {u"node_count"_s, 5}, {u"top_stats"_s, QJsonObject{{u"total_runs"_s, 13}}},
                                            {u"daily_runs"_s, days}, {u"hourly_heatmap"_s, hours},
                                            {u"top_failed_nodes"_s, failing}}));
    WorkflowAnalysisScreenDesktop *page = openPage();
    QWidget *trend = page->findChild<QWidget *>(u"workflowTrendChart"_s);
    ASSERT_TRUE(trend);
    const chart_kit::Chart *drawn = nullptr;
    // The chart's widget is a direct child of the trend's and has no name to look for; the first
    // child with a chart description is taken.
    for (QWidget *child : trend->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!drawn)
            drawn = chart_kit::description(child);
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->series.size(), 3);
    for (const chart_kit::Series &series : drawn->series)
        EXPECT_DOUBLE_EQ(series.pen.widthF(), 1.6);
    ASSERT_EQ(drawn->axes.size(), 2);
    // Each day stands in the middle of its band, its label under it, the
    // first one too.
    EXPECT_EQ(drawn->axes.at(0).range, (std::pair<double, double>(-0.5, 1.5)));
    EXPECT_EQ(drawn->axes.at(0).categories.size(), 2);
    ASSERT_TRUE(drawn->axes.at(1).gridLinePen.has_value());
    // The colour is written with its alpha in front: 0x33 is 51 of 255, a fifth opaque, over a
    // light grey.
    EXPECT_EQ(drawn->axes.at(1).gridLinePen->color().rgba(), 0x33CBD5E1u);
    // The legend marks each series with an 8 px dot, the read-out with a 7 px one.
    QList<QSize> legendDots;
    // Direct children only: the read-out's dots have the same name but lie deeper, inside the
    // trend, and would be counted with the legend's.
    for (QWidget *dot : trend->parentWidget()->findChildren<QWidget *>(u"seriesDot"_s, Qt::FindDirectChildrenOnly))
        legendDots.append(dot->size());
    EXPECT_EQ(legendDots, QList<QSize>(3, QSize(8, 8)));
    auto *view = static_cast<wf_ui::TrendChartView *>(trend);
    // The read-out's dots are looked at after the trackball has been shown for the second day,
    // index 1.
    view->showTrackball(1);
    QList<QSize> readOutDots;
    for (QWidget *dot : trend->findChildren<QWidget *>(u"seriesDot"_s))
        readOutDots.append(dot->size());
    EXPECT_EQ(readOutDots, QList<QSize>(3, QSize(7, 7)));
    // Entry 0 of the read-out is the day's title, so entry 1 is the first series: six completed
    // runs on 2 December.
    EXPECT_EQ(view->readOut(1).value(1), u"Completed: 6"_s);
    settleAnimations();
    saveShot(*window, u"f27"_s, u"workflow_analysis_dashboard_trend"_s);

    // The workflow read again from the header, with more runs: the dashboard
    // is the one read, where it was read, through its placeholder.
    window->resize(1280, 560);
    // The total goes from 13 to 21. With the same figures again, the dashboard might have nothing
    // to redraw and the check would show little.
    backend.answer("GET", u"/workflows/7/analytics/"_s,
                   Answer::json(QJsonObject{{u"workflow_id"_s, u"7"_s}, {u"workflow_status"_s, u"active"_s},
                                            {u"node_count"_s, 5}, {u"top_stats"_s, QJsonObject{{u"total_runs"_s, 21}}},
                                            {u"daily_runs"_s, days}, {u"hourly_heatmap"_s, hours},
                                            {u"top_failed_nodes"_s, failing}}));
    EXPECT_TRUE(keepsPlace({.page = page->findChild<QWidget *>(u"workflowDashboardBody"_s), .reload = [&] {
                                runTask(page->controller().refreshData(u"7"_s));
                                TestClock::flush();
                            }}));
}

TEST_F(WorkflowAnalysisScreenTest, FailedAnalyticsLeaveTheDashboardEmptyAndSaveDoesNothing)
{
    answerWorkflow(u"draft"_s);
    backend.answer("GET", u"/workflows/7/analytics/"_s, Answer::detail(500, u"down"_s));
    auto *page = new WorkflowAnalysisScreenDesktop(u"7"_s);
    window->layout()->addWidget(page);
    // Three answers are the analytics, the record and the runs. The refused one counts as an
    // answer too, so the wait ends although the analytics stay empty.
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() == 3 && !page->controller().isLoading(); }));
    TestClock::flush();
    // The status is read with the analytics, so without them the pill has a dash, although the
    // workflow was scripted as a draft.
    EXPECT_EQ(text(u"workflowStatusPill"_s), u"\u2014"_s);
    EXPECT_TRUE(window->findChild<QWidget *>(u"workflowDashboardBody"_s));
    // The reads of the opening are cleared away, so that whatever the Save button sent would stand
    // alone in the record.
    backend.clearRequests();
    window->findChild<QAbstractButton *>(u"workflowSaveButton"_s)->click();
    TestClock::flush();
    EXPECT_TRUE(backend.requests().isEmpty());
}

// Every tab drawn from the analytics tells a failed load with Retry where
// its figures would be, never one of its "No … data" lines.
TEST_F(WorkflowAnalysisScreenTest, FailedAnalyticsShowTheFailureOnEveryTabThatReadsThem)
{
    answerWorkflow(u"draft"_s);
    backend.answer("GET", u"/workflows/7/analytics/"_s, Answer::detail(500, u"down"_s));
    // Gives one text for three outcomes: a visible "No …" line comes back marked as an empty fact,
    // a visible failure gives its reason, and an empty text means that neither was found.
    // Comparing with "down" thus also says in the test's output what stood there instead.
    const auto shownFailure = [this](QWidget *in) {
        TestClock::flush();
        QCoreApplication::processEvents();
        // These lines are looked for first, so a tab that shows both a failure and an empty-data
        // line still fails.
        for (QLabel *label : in->findChildren<QLabel *>())
            if (label->isVisibleTo(window.get()) && label->text().startsWith(u"No "_s))
                return u"empty fact: "_s + label->text();
        for (auto *failure : in->findChildren<DtSectionFailure *>())
            if (failure->isVisibleTo(window.get()))
                return failure->reason();
        return QString();
    };
    auto *page = new WorkflowAnalysisScreenDesktop(u"7"_s);
    window->layout()->addWidget(page);
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() == 3 && !page->controller().isLoading(); }));
    for (const auto tab : {WorkflowAnalysisScreenDesktop::Tab::dashboard, WorkflowAnalysisScreenDesktop::Tab::inspector,
                           WorkflowAnalysisScreenDesktop::Tab::settings}) {
        page->selectTab(tab);
        EXPECT_EQ(shownFailure(page), u"down"_s) << int(tab);
    }
    // The desktop page leaves the window before the small one is added, so that the two don't
    // share the layout.
    delete page;

    window->resize(400, 760);
    // The small page takes its controller from the locator and has no argument for the workflow.
    // The controller is therefore put there first, with the id in its arguments, here as a number.
    auto &c = platform::Locator::instance().findOrPut<WorkflowAnalysisController>(
        [] { return std::make_unique<WorkflowAnalysisController>(QVariantMap{{u"workflowId"_s, 7}}); });
    auto *small = new WorkflowAnalysisDashboard;
    window->layout()->addWidget(small);
    ASSERT_TRUE(waitUntil([&] { return !c.isLoading() && c.analyticsFailure().has_value(); }));
    for (const int tab : {0, 2, 4}) {
        small->showTab(tab);
        settleAnimations();
        EXPECT_EQ(shownFailure(small), u"down"_s) << tab;
    }
}

TEST_F(WorkflowAnalysisScreenTest, EmailLogsKeepTheirPlaceAcrossAPageAndTheirRowsAcrossAPageSize)
{
    answerWorkflow(u"active"_s);
    // More rows than the table shows at once: its scroll bar stands beside them.
    QJsonArray logs;
    // Forty rows against a count of 500: the footer's total has to come from the backend's count
    // and not from the rows it was sent.
    for (int i = 1; i <= 40; ++i)
        logs.append(QJsonObject{{u"id"_s, i}, {u"status"_s, u"QUEUED"_s}});
    backend.answer("GET", u"/workflow/email-logs/"_s, Answer::json(QJsonObject{{u"count"_s, 500}, {u"results"_s, logs}}));
    WorkflowAnalysisScreenDesktop *page = openPage();
    page->selectTab(WorkflowAnalysisScreenDesktop::Tab::email);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/workflow/email-logs/"_s) == 1; }));
    // The whole query is compared: the first page, 50 rows and the workflow's own logs.
    EXPECT_EQ(backend.lastRequest().rawQuery, u"page_size=50&page=1&workflow_id=7"_s);
    ASSERT_TRUE(waitUntil([page] { return !page->controller().isEmailLogsLoading(); }));
    TestClock::flush();
    EXPECT_EQ(text(u"emailStatus"_s), u"QUEUED"_s);
    auto *footer = window->findChild<DtTableFooter *>(u"emailLogsFooter"_s);
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->totalText(), u"Total Results: 500"_s);
    settleAnimations();
    // Each heading stands over its column.
    QWidget *headings = window->findChild<QWidget *>(u"emailLogsHeader"_s);
    QWidget *firstRow = window->findChild<QWidget *>(u"emailLogRow"_s);
    ASSERT_TRUE(headings && firstRow);
    // Heading and row must have the same number of items, since they are compared by index below.
    ASSERT_EQ(headings->layout()->count(), firstRow->layout()->count());
    auto *rowsScroll = window->findChild<QScrollArea *>(u"emailLogsRows"_s);
    ASSERT_TRUE(rowsScroll);
    // The scroll bar takes its width from the rows and not from the headings, so it has to be
    // there for the comparison to mean anything: it is what would push the columns apart.
    EXPECT_TRUE(rowsScroll->verticalScrollBar()->isVisible());
    for (int i = 0; i < headings->layout()->count(); ++i) {
        const QRect over = headings->layout()->itemAt(i)->geometry();
        const QRect under = firstRow->layout()->itemAt(i)->geometry();
        EXPECT_NEAR(over.x(), under.x(), 2) << i;
        EXPECT_NEAR(over.width(), under.width(), 2) << i;
    }
    saveShot(*window, u"f27"_s, u"workflow_email_logs"_s);

    // Page 3 at 50 rows, other logs: the table is the one read, where it was
    // read, through the spinner that stands in while the page loads.
    QJsonArray third;
    // Page 3 at 50 rows begins with row 101. The ids start there and the status changes to SENT,
    // so the rows of this page can be told from those of the first.
    for (int i = 101; i <= 140; ++i)
        third.append(QJsonObject{{u"id"_s, i}, {u"status"_s, u"SENT"_s}, {u"subject"_s, u"Hello %1"_s.arg(i)}});
    backend.answer("GET", u"/workflow/email-logs/"_s, Answer::json(QJsonObject{{u"count"_s, 500}, {u"results"_s, third}}));
    EXPECT_TRUE(keepsPlace({.page = window->findChild<QWidget *>(u"workflowEmailLogs"_s), .reload = [&] {
                                // Clicked where the footer draws the 3, so the way from the
                                // pagination to the request is covered too.
                                QTest::mouseClick(footer->pagination(), Qt::LeftButton, {},
                                                  footer->pagination()->pageRect(3).center());
                                // An ASSERT in this lambda ends the lambda and not the test; the
                                // checks after the reload still run and report.
                                ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/workflow/email-logs/"_s) == 2; }));
                                ASSERT_TRUE(waitUntil([page] { return !page->controller().isEmailLogsLoading(); }));
                                TestClock::flush();
                            }}));
    EXPECT_EQ(backend.lastRequest().rawQuery, u"page_size=50&page=3&workflow_id=7"_s);
    EXPECT_EQ(text(u"emailStatus"_s), u"SENT"_s);
    // Then 100 rows a page: rows 101 to 150 stay in view.
    AnchoredPopup *menu = footer->openSizeMenu();
    ASSERT_TRUE(menu);
    auto *hundred = menu->findChild<QAbstractButton *>(u"100"_s);
    ASSERT_TRUE(hundred);
    hundred->click();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/workflow/email-logs/"_s) == 3; }));
    // Two pages of 50 come before the rows now read, which is one page of 100, so the table asks
    // for page 2 and doesn't start again at page 1.
    EXPECT_EQ(backend.lastRequest().rawQuery, u"page_size=100&page=2&workflow_id=7"_s);
    EXPECT_EQ(page->controller().emailLogsPageSize(), 100);
}

TEST_F(WorkflowAnalysisScreenTest, TheHeaderButtonsAndEveryTabReadAt1280)
{
    // The size works out at 1060 by 656, smaller than the 1280 by 720 of the whole screen. Labels
    // that fit a wider page may be cut here.
    AppLookScope look(*window, QSize(1280 - 220, 720 - 64));
    answerWorkflow(u"active"_s);
    WorkflowAnalysisScreenDesktop *page = openPage();
    auto *save = window->findChild<QAbstractButton *>(u"workflowSaveButton"_s);
    ASSERT_TRUE(save);
    auto *saveLabel = save->findChild<QLabel *>(u"title"_s);
    ASSERT_TRUE(saveLabel);
    EXPECT_TRUE(textFitsLabel(*saveLabel)) << "Save";
    // Measured on the button as drawn, so a label that has its full size but can hardly be read
    // fails as well.
    EXPECT_GE(drawnContrast(*save), 3.0);
    auto *status = window->findChild<QPushButton *>(u"workflowStatusButton"_s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(textFitsButton(*status));
    using Tab = WorkflowAnalysisScreenDesktop::Tab;
    const QList<std::pair<Tab, QString>> tabs{{Tab::dashboard, u"dashboard"_s}, {Tab::lead, u"lead"_s},
                                              {Tab::inspector, u"inspector"_s}, {Tab::canvas, u"canvas"_s},
                                              {Tab::settings, u"settings"_s}, {Tab::email, u"email"_s}};
    // The expectation inside names the tab and the button's text, since one loop covers them all.
    for (const auto &[tab, name] : tabs) {
        page->selectTab(tab);
        TestClock::flush();
        QCoreApplication::processEvents();
        for (QPushButton *button : page->findChildren<QPushButton *>()) {
            // Hidden buttons may not have been laid out yet, and icon buttons have no text to cut,
            // so neither is measured.
            if (button->isVisibleTo(page) && !button->text().isEmpty())
                EXPECT_TRUE(textFitsButton(*button)) << name.toStdString() << ": " << button->text().toStdString();
        }
        // The strip's pill moves over its animation: the picture shows where it ends.
        settleAnimations();
        saveShot(*window, u"f27"_s, u"workflow_analysis_"_s + name);
    }
    // The e-mail settings under the e-mail tab: the kit's filled button
    // shows its whole label.
    QAbstractButton *settingsTab = nullptr;
    for (QAbstractButton *tab : page->findChildren<QAbstractButton *>(u"subTab"_s))
        if (tab->text() == u"Email Settings" && tab->isVisibleTo(page))
            settingsTab = tab;
    ASSERT_TRUE(settingsTab);
    settingsTab->click();
    QWidget *saveSettings = nullptr;
    // The pointer is filled in by the wait itself, and the form may be built after the click.
    // Later lines can use it because the assert has seen it visible.
    ASSERT_TRUE(waitUntil([&] {
        saveSettings = page->findChild<QWidget *>(u"saveEmailSettings"_s);
        return saveSettings && saveSettings->isVisibleTo(page);
    }));
    QCoreApplication::processEvents();
    auto *settingsLabel = saveSettings->findChild<QLabel *>(u"title"_s);
    ASSERT_TRUE(settingsLabel);
    EXPECT_TRUE(textFitsLabel(*settingsLabel)) << settingsLabel->width() << " " << settingsLabel->height();
    saveShot(*window, u"f27"_s, u"workflow_analysis_email_settings"_s);
}

#include "tests/support/stored_fixture.h"

#include "app/ui_kit/widgets/elided_label.h"

#include "app/ui_kit/widgets/primary_button.h"


// The e-mail settings tab over a workflow whose window is null and whose
// zone is padded: the min delay typed, the PATCH sends the stored values of
// the other five keys (no "" for the null window, the zone untrimmed).
TEST_F(WorkflowAnalysisScreenTest, EmailSettingsSendTheStoredWindowButTheTypedDelay)
{
    answerWorkflow(u"active"_s);
    const QJsonObject stored = stored_fixture::record({
        {u"id"_s, u"7"_s},
        {u"name"_s, u"Flow"_s},
        {u"send_window_active"_s, true},
        {u"send_window_start"_s, QJsonValue::Null},
        {u"send_window_end"_s, QJsonValue::Null},
        {u"send_window_timezone"_s, stored_fixture::padded()},
        {u"random_delay_min"_s, QJsonValue::Null},
        {u"random_delay_max"_s, 12},
    });
    // Scripted after answerWorkflow, so it takes the place of the plain record; the analytics stay
    // and let openPage finish.
    backend.answer("GET", u"/workflows/7/"_s, Answer::json(stored));
    backend.answer("PATCH", u"/workflows/7/"_s, Answer::noContent());
    WorkflowAnalysisScreenDesktop *page = openPage();
    QLineEdit *min = openEmailSettings(page);
    ASSERT_TRUE(min);
    // The active switch is green; the preview writes the window in bold.
    auto *knob = page->findChild<WorkflowMiniSwitch *>(u"sendWindowKnob"_s);
    ASSERT_TRUE(knob);
    EXPECT_EQ(knob->onColor(), QColor(0xFF22C55E));
    auto *preview = page->findChild<QLabel *>(u"previewWindow"_s);
    ASSERT_TRUE(preview);
    // Rich text is what makes the bold tags work; as plain text the label would show them as
    // characters.
    EXPECT_EQ(preview->textFormat(), Qt::RichText);
    EXPECT_TRUE(preview->text().startsWith(u"Window: <b>"_s)) << preview->text().toStdString();
    min->setFocus();
    // Typed key by key, as a user would. QLineEdit reports key input as an edit through
    // textEdited, which it does not do for setText.
    QTest::keyClicks(min, u"3"_s);
    auto *save = page->findChild<PrimaryButton *>(u"saveEmailSettings"_s);
    ASSERT_TRUE(save);
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PATCH", u"/workflows/7/"_s) == 1; }));
    // Compared with the record as it was stored: the typed 3 is the one value allowed to differ,
    // so a null turned into an empty text or a trimmed zone fails.
    EXPECT_TRUE(stored_fixture::sentPartKeepsStored(backend.requestsTo("PATCH", u"/workflows/7/"_s).first(), stored,
                                                    {{u"random_delay_min"_s, 3}}));
    // Five stored values and the typed one, which leaves the id and the name out of what is sent.
    EXPECT_EQ(backend.requestsTo("PATCH", u"/workflows/7/"_s).first().jsonObject().size(), 6);
}

// The e-mail settings keep what is being typed, and where the form was read,
// across what answers while it is open: its save, and the workflow read
// again from the header.
TEST_F(WorkflowAnalysisScreenTest, TheEmailSettingsKeepWhatIsTypedAcrossASaveAndARead)
{
    answerWorkflow(u"active"_s);
    // The longest delay is the mark of each answer: 12 at the opening, 20 from the save and 30
    // from the later read.
    const auto workflow = [](int delayMax) {
        return Answer::json(QJsonObject{{u"id"_s, u"7"_s}, {u"name"_s, u"Flow"_s}, {u"send_window_active"_s, true},
                                        {u"send_window_start"_s, u"08:00"_s}, {u"random_delay_max"_s, delayMax}});
    };
    backend.answer("GET", u"/workflows/7/"_s, workflow(12));
    // A low window, so that the form is taller than its view and has a place to lose.
    window->resize(1280, 560);
    WorkflowAnalysisScreenDesktop *page = openPage();
    QLineEdit *min = openEmailSettings(page);
    ASSERT_TRUE(min);
    QCoreApplication::processEvents();
    auto *form = page->findChild<QWidget *>(u"workflowEmailSettings"_s);
    auto *save = page->findChild<PrimaryButton *>(u"saveEmailSettings"_s);
    ASSERT_TRUE(form && save);
    // Each way for a new record to arrive, with a check that it has: without the check, the typed
    // text would also survive an answer that was not taken in.
    const struct {
        const char *name;
        std::function<void()> reload;
        std::function<bool()> landed;
    } reloads[] = {
        {"the save answered",
         [&] {
             // The PATCH answers with a whole record whose longest delay is 20, a value the form
             // did not have, so the answer really changes the record under what is being typed.
             backend.answer("PATCH", u"/workflows/7/"_s, workflow(20));
             save->click();
             ASSERT_TRUE(waitUntil([&] { return !page->controller().isSavingEmailSettings(); }));
             TestClock::flush();
         },
         [&] { return page->controller().workflowDetail() && page->controller().workflowDetail()->randomDelayMax == 20; }},
        {"the workflow read again",
         [&] {
             backend.answer("GET", u"/workflows/7/"_s, workflow(30));
             runTask(page->controller().refreshData(u"7"_s));
             TestClock::flush();
         },
         [&] { return page->controller().workflowDetail() && page->controller().workflowDetail()->randomDelayMax == 30; }},
    };
    for (const auto &r : reloads) {
        SCOPED_TRACE(r.name);
        // The shortest delay is the field typed in, while the answers change the longest one. What
        // is typed has to survive a record that says nothing about it.
        EXPECT_TRUE(keepsPlace({.page = form, .field = min, .typed = u"45"_s, .reload = r.reload, .at = 1, .landed = r.landed}));
    }
}

// A workflow that could not be read opens no blank Email settings (switch
// off, no times, "Window: Not configured" for a workflow that has a window):
// the tab shows the failure with Retry, and Retry fills the form.
TEST_F(WorkflowAnalysisScreenTest, AFailedWorkflowReadShowsItsFailureInTheEmailSettings)
{
    answerWorkflow(u"active"_s);
    // The record fails alone. The analytics still arrive, which is what openPage waits for.
    backend.answer("GET", u"/workflows/7/"_s, Answer::detail(500, u"flow down"_s));
    WorkflowAnalysisScreenDesktop *page = openPage();
    page->selectTab(WorkflowAnalysisScreenDesktop::Tab::email);
    TestClock::flush();
    for (QAbstractButton *tab : page->findChildren<QAbstractButton *>(u"subTab"_s))
        if (tab->text() == u"Email Settings" && tab->isVisibleTo(page))
            tab->click();
    DtSectionFailure *failure = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        failure = page->findChild<DtSectionFailure *>(u"workflowSettingsFailure"_s);
        return failure && failure->isVisibleTo(page);
    }));
    EXPECT_EQ(failure->reason(), u"flow down"_s);
    // False for a form that doesn't exist as well as for a hidden one, so the page is free to
    // build it late.
    const auto shownForm = [&] {
        auto *form = page->findChild<QWidget *>(u"workflowEmailSettings"_s);
        return form && form->isVisibleTo(page);
    };
    EXPECT_FALSE(shownForm());

    // The good answer is scripted before Retry is clicked, because the click sends the request.
    backend.answer("GET", u"/workflows/7/"_s,
                   Answer::json(QJsonObject{{u"id"_s, u"7"_s}, {u"name"_s, u"Flow"_s}, {u"send_window_active"_s, true},
                                            {u"send_window_start"_s, u"08:00"_s}}));
    failure->retryButton()->click();
    ASSERT_TRUE(waitUntil(shownForm));
    // The start time shows that the form was filled from the new record and not merely uncovered.
    EXPECT_EQ(page->findChild<QLineEdit *>(u"startTime"_s)->text(), u"08:00"_s);
}

// Without the workflow's record (its read failed) the settings are not sent:
// an edit over no record would send only what was typed.
TEST_F(WorkflowAnalysisScreenTest, EmailSettingsWithoutTheLoadedWorkflowSendNothing)
{
    answerWorkflow(u"active"_s);
    backend.answer("GET", u"/workflows/7/"_s, Answer::detail(500, u"down"_s));
    WorkflowAnalysisScreenDesktop *page = openPage();
    // The record's failure is not part of what openPage waits for, so its request is looked for
    // here before the missing record is relied on.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/workflows/7/"_s) >= 1; }));
    TestClock::flush();
    ASSERT_FALSE(page->controller().workflowDetail().has_value());
    // Called on the controller directly, since the tab shows the failure and no form in this
    // state. The last argument names the one edited key; the other values are there but don't
    // count as edits.
    runTask(page->controller().saveEmailSettings(true, u"09:00"_s, u"17:00"_s, u"UTC"_s, 3, std::nullopt,
                                                 edit_body::EditedKeys{u"random_delay_min"_s}));
    EXPECT_EQ(backend.countOf("PATCH", u"/workflows/7/"_s), 0);
}

// The trend's read-out: the day's title, then each series after a dot in its
// colour (0 for a missing value).
TEST(WorkflowTrendReadOut, EachSeriesLeadsWithItsDot)
{
    // These colours are given without alpha, which QColor takes as opaque, unlike the grid's
    // colour in the dashboard test.
    const QList<wf_ui::TrendSeries> series{{u"completed"_s, u"Completed"_s, QColor(0x22C55E)},
                                           {u"failed"_s, u"Failed"_s, QColor(0xEF4444)}};
    // The one day has a count for "completed" and none for "failed". The read-out must still have
    // a line for each series and puts 0 in the second.
    wf_ui::TrendChartView chart(wf_ui::sortedTrend({{u"2026-03-05"_s, {{u"completed"_s, 12}}}}), series,
                                QColor(0xE2E8F0));
    // The chart stands in no window or layout, so it has to be given a size before the trackball
    // is placed.
    chart.resize(400, 240);
    chart.showTrackball(0);
    EXPECT_EQ(chart.readOut(0), (QStringList{u"05 Mar 2026"_s, u"Completed: 12"_s, u"Failed: 0"_s}));
    // Two dots for two series; the day's title goes without one.
    EXPECT_EQ(test_support::shownIconNames(chart.readOutCard()), (QStringList{u"dot"_s, u"dot"_s}));
}

// A refused lead-run or e-mail log load is never "0 records" or "No email
// logs found.": the section's failure with Retry stands in their place, and
// Retry loads them again.
// A reload of the lead runs (the refresh button) keeps the table: its rows
// and both its scroll positions.
TEST_F(WorkflowAnalysisScreenTest, AReloadOfTheLeadRunsKeepsTheTableWhereItWasRead)
{
    answerWorkflow(u"active"_s);
    QJsonArray runs;
    // Thirty runs with nothing but an id and a status. The first is filled in afterwards, so full
    // and almost empty rows stand in one table.
    for (int i = 1; i <= 30; ++i)
        runs.append(QJsonObject{{u"id"_s, u"r%1"_s.arg(i)}, {u"status"_s, u"completed"_s}});
    // toObject gives a copy. Changes to it don't reach the array until the run is put back in its
    // place below.
    QJsonObject first = runs[0].toObject();
    first[u"trigger_model"_s] = u"crm.contact.created_from_web_form_submission"_s;
    first[u"status"_s] = u"running"_s;
    first[u"trigger_id"_s] = u"4411"_s;
    first[u"trigger_event"_s] = u"created"_s;
    first[u"started_at"_s] = u"2026-12-14T14:07:00"_s;
    first[u"duration_sec"_s] = 3725;
    first[u"trigger_contact_info"_s] = QJsonObject{{u"name"_s, u"Ada Lovelace"_s}, {u"email"_s, u"ada@example.com"_s},
                                                   {u"phone"_s, u"+44 20 7946 0000"_s}};
    QJsonArray steps;
    // Steps of several kinds, some done, one running and two without a status, so that the row has
    // different states to draw.
    for (const auto &[label, type, status] : {std::tuple{u"Start"_s, u"trigger"_s, u"success"_s},
                                              std::tuple{u"Welcome"_s, u"email"_s, u"success"_s},
                                              std::tuple{u"Wait"_s, u"delay"_s, u"running"_s},
                                              std::tuple{u"Check"_s, u"condition"_s, QString()},
                                              std::tuple{u"End"_s, u"end"_s, QString()}})
        steps.append(QJsonObject{{u"node_label"_s, label}, {u"node_type"_s, type}, {u"status"_s, status}});
    first[u"step_logs"_s] = steps;
    runs[0] = first;
    backend.answer("GET", u"/workflows/7/runs/"_s, Answer::json(QJsonObject{{u"results"_s, runs}}));
    window->resize(1280, 720);
    WorkflowAnalysisScreenDesktop *page = openPage();
    page->selectTab(WorkflowAnalysisScreenDesktop::Tab::lead);
    ASSERT_TRUE(waitUntil([&] { return page->controller().leadRuns.size() == 30 && !page->controller().isLeadRunsLoading(); }));
    TestClock::flush();
    QCoreApplication::processEvents();
    settleAnimations();
    saveShot(*window, u"f27"_s, u"workflow_lead_runs"_s);
    auto *across = window->findChild<QScrollArea *>(u"leadRunsScroll"_s);
    auto *down = window->findChild<QScrollArea *>(u"leadRunsRows"_s);
    // Two scroll areas work together here: the outer one moves the whole table sideways, the inner
    // one moves the rows up and down.
    ASSERT_TRUE(across && down);
    // Both directions must have something to scroll; a position that can't leave 0 would be kept
    // by a rebuilt table too.
    ASSERT_GT(across->horizontalScrollBar()->maximum(), 0);
    ASSERT_GT(down->verticalScrollBar()->maximum(), 0);
    const QList<QWidget *> rowsBefore = window->findChildren<QWidget *>(u"leadRunRow"_s);
    ASSERT_EQ(rowsBefore.size(), 30);
    // A long trigger model keeps to its column on one line, cut with "…".
    auto *badge = rowsBefore.first()->findChild<ElidedLabel *>(u"leadTypeBadge"_s);
    ASSERT_TRUE(badge);
    // Cut and within the column's 130: the badge must neither widen its column nor run over into
    // the next one.
    EXPECT_TRUE(badge->isCut());
    EXPECT_LE(badge->width(), 130);

    // The refresh brings one run more: both scroll positions hold, and the
    // rows of the runs that stayed are the same rows.
    runs.append(QJsonObject{{u"id"_s, u"r31"_s}, {u"status"_s, u"failed"_s}});
    backend.answer("GET", u"/workflows/7/runs/"_s, Answer::json(QJsonObject{{u"results"_s, runs}}));
    EXPECT_TRUE(keepsPlace({.page = window->findChild<QWidget *>(u"workflowLeadBody"_s), .reload = [&] {
                                window->findChild<QAbstractButton *>(u"leadRefresh"_s)->click();
                                // One read came with the opening, so the second is the refresh.
                                // Its end is waited for too, as the request alone says nothing
                                // about the rows.
                                ASSERT_TRUE(waitUntil([&] {
                                    return backend.countOf("GET", u"/workflows/7/runs/"_s) >= 2
                                           && !page->controller().isLeadRunsLoading();
                                }));
                                TestClock::flush();
                            }}));
    EXPECT_EQ(window->findChild<QScrollArea *>(u"leadRunsScroll"_s), across);
    // The new run comes last, so the first thirty rows must be the very widgets found before. A
    // table filled anew would have equal texts but other pointers.
    EXPECT_EQ(window->findChildren<QWidget *>(u"leadRunRow"_s).mid(0, 30), rowsBefore);
    EXPECT_EQ(text(u"leadCount"_s), u"31 records"_s);

    // The whole workflow read again from the header (the runs go while it
    // loads) with one more: the table comes back where it was read.
    runs.append(QJsonObject{{u"id"_s, u"r32"_s}, {u"status"_s, u"completed"_s}});
    backend.answer("GET", u"/workflows/7/runs/"_s, Answer::json(QJsonObject{{u"results"_s, runs}}));
    EXPECT_TRUE(keepsPlace({.page = window->findChild<QWidget *>(u"workflowLeadBody"_s), .reload = [&] {
                                // This read goes through the whole workflow and not just the runs,
                                // so the table has to come back after its rows were taken away.
                                runTask(page->controller().refreshData(u"7"_s));
                                TestClock::flush();
                            }}));
    EXPECT_EQ(text(u"leadCount"_s), u"32 records"_s);
}

TEST_F(WorkflowAnalysisScreenTest, RefusedLeadRunsAndEmailLogsShowTheFailureWithRetry)
{
    answerWorkflow(u"active"_s);
    // The two reasons differ, so each section can be shown to tell its own failure and not the
    // other's.
    backend.answer("GET", u"/workflows/7/runs/"_s, Answer::detail(500, u"runs down"_s));
    backend.answer("GET", u"/workflow/email-logs/"_s, Answer::detail(503, u"logs down"_s));
    WorkflowAnalysisScreenDesktop *page = openPage();
    page->selectTab(WorkflowAnalysisScreenDesktop::Tab::lead);
    ASSERT_TRUE(waitUntil([page] { return page->controller().leadRunsFailure().has_value(); }));
    TestClock::flush();
    auto *runsFailure = window->findChild<DtSectionFailure *>(u"leadRunsFailure"_s);
    ASSERT_TRUE(runsFailure);
    EXPECT_TRUE(runsFailure->isVisibleTo(window.get()));
    EXPECT_EQ(runsFailure->title(), u"Could not load lead runs"_s);
    EXPECT_EQ(runsFailure->reason(), u"runs down"_s);
    // Empty here means that no count label is visible: a refused load must not state a number of
    // runs.
    EXPECT_EQ(text(u"leadCount"_s), QString());

    // Scripted before the click on Retry. One run is enough to tell the loaded table from the
    // failure.
    backend.answer("GET", u"/workflows/7/runs/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, u"r1"_s}}}}}));
    runsFailure->retryButton()->click();
    // Exactly two reads, the refused one and the one by Retry. The e-mail logs have not been asked
    // for through this button.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/workflows/7/runs/"_s) == 2 && !page->controller().isLeadRunsLoading(); }));
    TestClock::flush();
    EXPECT_EQ(text(u"leadCount"_s), u"1 records"_s);
    EXPECT_TRUE(window->findChild<QWidget *>(u"leadRunsTable"_s));

    page->selectTab(WorkflowAnalysisScreenDesktop::Tab::email);
    ASSERT_TRUE(waitUntil([page] { return page->controller().emailLogsFailure().has_value(); }));
    TestClock::flush();
    auto *logsFailure = window->findChild<DtSectionFailure *>(u"emailLogsFailure"_s);
    ASSERT_TRUE(logsFailure);
    EXPECT_EQ(logsFailure->reason(), u"logs down"_s);
    EXPECT_EQ(window->findChild<DtTableFooter *>(u"emailLogsFooter"_s)->totalText(), u"Total Results: 0"_s);
    backend.answer("GET", u"/workflow/email-logs/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 1}, {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 1}, {u"status"_s, u"SENT"_s}}}}}));
    logsFailure->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/workflow/email-logs/"_s) == 2 && !page->controller().isEmailLogsLoading(); }));
    TestClock::flush();
    EXPECT_EQ(text(u"emailStatus"_s), u"SENT"_s);
    // The failure has to be cleared from the controller as well; rows alone could be shown beside
    // one that was left standing.
    EXPECT_FALSE(page->controller().emailLogsFailure().has_value());
}

// The inspector's node list and the sub-tab strips are made once: choosing a
// node lower down keeps the list where it was scrolled to, and a sub-tab
// switch keeps its pills and the pages already made.
TEST_F(WorkflowAnalysisScreenTest, ChoosingANodeOrASubTabKeepsWhatIsOnThePage)
{
    // The argument sets the failed count and with it the total, 3 + failed. Calling it with
    // another number gives the same nodes with other figures.
    const auto analytics = [](int failed) {
        QJsonArray nodes;
        for (int i = 1; i <= 25; ++i)
            nodes.append(QJsonObject{{u"node_id"_s, u"n%1"_s.arg(i)}, {u"label"_s, u"Step %1"_s.arg(i)},
                                     {u"node_type"_s, u"email"_s}, {u"total"_s, 3 + failed}, {u"success"_s, 3},
                                     {u"failed"_s, failed}});
        return Answer::json(QJsonObject{{u"workflow_id"_s, u"7"_s}, {u"workflow_status"_s, u"active"_s},
                                        {u"node_stats"_s, nodes},
                                        {u"trigger_stats"_s, QJsonArray{QJsonObject{{u"label"_s, u"New lead"_s},
                                                                                    {u"fires_7d"_s, 3},
                                                                                    {u"fires_30d"_s, 11}}}}});
    };
    backend.answer("GET", u"/workflows/7/analytics/"_s, analytics(1));
    backend.answer("GET", u"/workflows/7/"_s, Answer::json(QJsonObject{{u"id"_s, u"7"_s}, {u"name"_s, u"Drip"_s}}));
    backend.answer("GET", u"/workflows/7/runs/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
    window->resize(1280, 720);
    WorkflowAnalysisScreenDesktop *page = openPage();
    page->selectTab(WorkflowAnalysisScreenDesktop::Tab::inspector);
    TestClock::flush();
    QCoreApplication::processEvents();
    const QList<QPushButton *> rows = window->findChildren<QPushButton *>(u"inspectorNode"_s);
    ASSERT_EQ(rows.size(), 25);
    // Goes up from the row to the content, the viewport and then the scroll area, which is how
    // QScrollArea nests its widget. One more container around the rows would make the cast give
    // null.
    auto *list = qobject_cast<QScrollArea *>(rows.first()->parentWidget()->parentWidget()->parentWidget());
    ASSERT_TRUE(list);
    // More than the 300 set below, as a scroll bar cuts a value down to its maximum and the
    // position would then prove less.
    ASSERT_GT(list->verticalScrollBar()->maximum(), 300);
    list->verticalScrollBar()->setValue(300);
    rows[20]->click();
    TestClock::flush();
    QCoreApplication::processEvents();
    // The same pointers after the click: choosing a node has to restyle the rows and not build the
    // list again.
    EXPECT_EQ(window->findChildren<QPushButton *>(u"inspectorNode"_s), rows);
    EXPECT_EQ(list->verticalScrollBar()->value(), 300);
    // Index 20 is step 21, since the steps are numbered from 1.
    EXPECT_EQ(text(u"inspectorTitle"_s), u"Step 21"_s);
    // The chosen node's name is drawn blue, the others dark.
    const auto drawnBlue = [](QWidget *name) {
        const QImage drawn = name->grab().toImage();
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (const QColor c = drawn.pixelColor(x, y); c.blue() > c.red() + 80)
                    return true;
        return false;
    };
    EXPECT_TRUE(drawnBlue(rows[20]->findChild<QLabel *>(u"inspectorNodeName"_s)));
    EXPECT_FALSE(drawnBlue(rows[0]->findChild<QLabel *>(u"inspectorNodeName"_s)));
    settleAnimations();
    saveShot(*window, u"f27"_s, u"workflow_inspector_node"_s);
    // A refresh that brings other figures keeps the list where it was
    // scrolled to, with the chosen node still shown.
    backend.answer("GET", u"/workflows/7/analytics/"_s, analytics(2));
    // The refresh reads the whole workflow. The list must come back at its place, and the choice
    // of step 21 must survive the new analytics.
    EXPECT_TRUE(keepsPlace({.page = window->findChild<QWidget *>(u"workflowInspectorBody"_s), .reload = [&] {
                                runTask(page->controller().refreshData(u"7"_s));
                                TestClock::flush();
                            }}));
    EXPECT_EQ(text(u"inspectorTitle"_s), u"Step 21"_s);

    page->selectTab(WorkflowAnalysisScreenDesktop::Tab::settings);
    TestClock::flush();
    QCoreApplication::processEvents();
    auto *body = window->findChild<QWidget *>(u"workflowSettingsBody"_s);
    ASSERT_TRUE(body);
    const QList<QAbstractButton *> tabs = body->findChildren<QAbstractButton *>(u"subTab"_s);
    ASSERT_EQ(tabs.size(), 4);
    // The 7-day and 30-day counts stand in bold over their captions.
    const QList<QLabel *> counts = body->findChildren<QLabel *>(u"periodCount"_s);
    // One trigger has two periods, seven days and then thirty, so the second count is the 11 of
    // the thirty days.
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(counts[1]->text(), u"11"_s);
    EXPECT_EQ(counts[1]->font().weight(), QFont::Bold);
    QWidget *triggers = window->findChild<QFrame *>(u"triggerCard"_s);
    // The trigger card found just before is left behind on a hidden page. Coming back to the first
    // sub-tab has to show that same card.
    tabs[3]->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(body->findChildren<QAbstractButton *>(u"subTab"_s), tabs);
    EXPECT_EQ(body->findChildren<QWidget *>(u"nodeProgressRow"_s).size(), 25);
    // Twenty-five nodes with four pills each make 100.
    EXPECT_EQ(body->findChildren<QWidget *>(u"nodePill"_s).size(), 100);
    settleAnimations(); // the top strip's pill has slid over to Settings
    saveShot(*window, u"f27"_s, u"workflow_settings_progress"_s);
    tabs[2]->click();
    QCoreApplication::processEvents();
    saveShot(*window, u"f27"_s, u"workflow_settings_actions"_s);
    tabs[0]->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->findChild<QFrame *>(u"triggerCard"_s), triggers);
    // Found by pointer is not enough, since the card would exist on a hidden page too; it must
    // also be visible again.
    EXPECT_TRUE(triggers->isVisibleTo(body));
}

// Each sub-tab of the settings keeps where it was read, its lists and the
// action cards' strip, when the analytics are read again with other figures.
TEST_F(WorkflowAnalysisScreenTest, TheSettingsSubTabsKeepTheirPlaceWhenTheAnalyticsAreReadAgain)
{
    // The round changes totals, failures and the seven-day counts, but not the number of nodes,
    // actions or triggers. Each read therefore brings new figures for the same rows.
    const auto analytics = [](int round) {
        QJsonArray nodes, actions, triggers;
        for (int i = 1; i <= 25; ++i)
            nodes.append(QJsonObject{{u"node_id"_s, u"n%1"_s.arg(i)}, {u"label"_s, u"Step %1"_s.arg(i)},
                                     {u"node_type"_s, u"email"_s}, {u"total"_s, 3 + round}, {u"success"_s, 3},
                                     {u"failed"_s, round}});
        // Eight action cards give the strip enough to scroll, as the twelve triggers and
        // twenty-five nodes do for the lists.
        for (int i = 1; i <= 8; ++i)
            actions.append(QJsonObject{{u"node_id"_s, u"a%1"_s.arg(i)}, {u"label"_s, u"Send %1"_s.arg(i)},
                                       {u"node_type"_s, u"email"_s}, {u"total"_s, 4 + round}, {u"success"_s, 4}});
        for (int i = 1; i <= 12; ++i)
            triggers.append(QJsonObject{{u"label"_s, u"Trigger %1"_s.arg(i)}, {u"fires_7d"_s, i + round},
                                        {u"fires_30d"_s, 4 * i}});
        return Answer::json(QJsonObject{{u"workflow_id"_s, u"7"_s}, {u"workflow_status"_s, u"active"_s},
                                        {u"node_stats"_s, nodes}, {u"action_node_stats"_s, actions},
                                        {u"trigger_stats"_s, triggers}});
    };
    backend.answer("GET", u"/workflows/7/analytics/"_s, analytics(0));
    backend.answer("GET", u"/workflows/7/"_s, Answer::json(QJsonObject{{u"id"_s, u"7"_s}, {u"name"_s, u"Drip"_s}}));
    backend.answer("GET", u"/workflows/7/runs/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
    window->resize(1280, 720);
    WorkflowAnalysisScreenDesktop *page = openPage();
    page->selectTab(WorkflowAnalysisScreenDesktop::Tab::settings);
    TestClock::flush();
    auto *body = window->findChild<QWidget *>(u"workflowSettingsBody"_s);
    ASSERT_TRUE(body);
    const QList<QAbstractButton *> tabs = body->findChildren<QAbstractButton *>(u"subTab"_s);
    ASSERT_EQ(tabs.size(), 4);
    int round = 0;
    // Each sub-tab is opened and then read again, so that its place is checked while it is the one
    // in view.
    for (const auto &[index, name] : {std::pair{0, "Triggers"}, std::pair{2, "Actions"}, std::pair{3, "Progress"}}) {
        SCOPED_TRACE(name);
        tabs[index]->click();
        QCoreApplication::processEvents();
        // Raised before the call, so the rounds bring 1, 2 and 3 after the 0 of the opening, and
        // no reload repeats the figures already shown.
        backend.answer("GET", u"/workflows/7/analytics/"_s, analytics(++round));
        EXPECT_TRUE(keepsPlace({.page = body, .reload = [&] {
                                    runTask(page->controller().refreshData(u"7"_s));
                                    TestClock::flush();
                                }}));
    }
}

#include "app/workflows/analysis/mobile/workflow_analysis_cards.h"

TEST(WorkflowStepTipPlace, WidthLeftEdgeAndArrowFollowTheScreenAndTheCircle)
{
    struct Case {
        // In the second case the circle's centre is 476 + 24 = 500. The 280 wide card starts at
        // 500 - 140 = 360, and the arrow at 500 - 360 - 7 = 133. In the third the centre is 274,
        // and the card is held at 50 so that its 250 end at the screen's 300; the arrow moves to
        // 274 - 50 - 7 = 217.
        int screen, circleLeft, width, left, arrowLeft;
    };
    // A circle centred at x 20 on a 300 wide screen: the card keeps 16 from
    // the edge and the arrow stops 7 into it.
    for (const Case &c : {Case{300, -4, 250, 16, 0}, Case{1000, 476, 280, 360, 133}, Case{300, 250, 250, 50, 217},
                          Case{40, 0, 0, 24, 0}}) {
        // The last argument is the circle's width, so half of it, 24, is added to the left edge to
        // find the centre.
        const workflow_path::TipPlace place = workflow_path::tipPlace(c.screen, c.circleLeft, 48);
        EXPECT_EQ(place.width, c.width) << c.screen << " " << c.circleLeft;
        EXPECT_EQ(place.left, c.left) << c.screen << " " << c.circleLeft;
        // A screen of 40 leaves no width for a card, so there is no arrow position to hold it to.
        if (c.width > 0)
            EXPECT_EQ(place.arrowLeft, c.arrowLeft) << c.screen << " " << c.circleLeft;
    }
}

// A run's duration reads as the app writes durations everywhere: a value a
// hair under the hour is the hour.
TEST_F(WorkflowAnalysisScreenTest, PathSheetDurationsReadAsEverywhereElse)
{
    // A duration in seconds with the text the sheet should show for it.
    struct Case {
        double seconds;
        QString shown;
    };
    // Under a second the value is shown in milliseconds, under a minute in seconds. 3599.9996 is
    // rounded before it is split; the other way round it would show minutes just short of the
    // hour.
    for (const Case &c : {Case{0.25, u"250ms"_s}, Case{12, u"12s"_s}, Case{150, u"2m 30s"_s}, Case{3599.9996, u"1h 0m"_s},
                          Case{3725, u"1h 2m"_s}}) {
        WorkflowDetailsLeadModel run;
        run.durationSec = c.seconds;
        // Stays empty when the items have no DURATION, so a missing item fails the comparison too.
        QString shown;
        for (const auto &[label, value] : workflow_path::executionItems(run))
            if (label == u"DURATION")
                shown = value;
        EXPECT_EQ(shown, c.shown) << c.seconds;
    }
}

// The path sheet's track: a label under each circle, a tap opens that step's
// tip under it and a second tap on it closes it; moving the track, a press
// elsewhere and the sheet going away close it too.
TEST_F(WorkflowAnalysisScreenTest, StepTipsOpenUnderTheirCircleAndCloseOnTheNextMove)
{
    WorkflowDetailsLeadModel run;
    run.status = u"completed"_s;
    QList<StepLog> steps;
    // Eight steps, so that the track is wider than the 400 of the window and can be moved. Step 0
    // has a label too long for its circle, and step 2 is the failed one.
    for (int i = 0; i < 8; ++i) {
        StepLog step;
        step.nodeLabel = i == 0 ? u"Send the welcome email to the new lead"_s : u"Step %1"_s.arg(i);
        // The blanks around the type are deliberate: the tip has to show "email" without them.
        step.nodeType = u" email "_s;
        step.status = i == 2 ? u"failed"_s : u"success"_s;
        step.startedAt = u"2026-12-10T09:05:00Z"_s;
        steps.append(step);
    }
    run.stepLogs = steps;
    TriggerContactInfo contact;
    contact.company = u"A company whose name is far longer than half of the sheet"_s;
    contact.mobilePhone = u"+1 555 0100"_s;
    contact.phone = u"+1 555 0199"_s;
    run.triggerContactInfo = contact;
    run.triggerId = u"42"_s;
    window->resize(400, 760);
    auto *sheet = new WorkflowPathBottomSheet(run);
    window->layout()->addWidget(sheet);
    QCoreApplication::processEvents();
    // The lead details stand two to a row, sharing its width 8 apart; a long
    // value wraps in its half.
    QLabel *company = sheet->findChild<QLabel *>(u"detail_COMPANY"_s);
    QLabel *mobile = sheet->findChild<QLabel *>(u"detail_MOBILE"_s);
    QLabel *leadId = sheet->findChild<QLabel *>(u"detail_LEAD ID"_s);
    ASSERT_TRUE(company && mobile && leadId);
    EXPECT_NEAR(company->width(), mobile->width(), 1);
    // QRect's right() is the last column inside the label, one less than its left edge plus its
    // width. The extra 1 is taken off so that the result is the gap itself.
    EXPECT_EQ(mobile->x() - company->geometry().right() - 1, 8);
    // The height each label would need at its width: more for the company than for the phone
    // number means that it wraps.
    EXPECT_GT(company->heightForWidth(company->width()), mobile->heightForWidth(mobile->width())) << "the long company wraps";
    EXPECT_GE(company->height(), company->heightForWidth(company->width())) << "and shows every line";
    EXPECT_EQ(company->y(), mobile->y()) << "the two items of a row start at its top";
    // The lead id stands in the right column, under or over the mobile number, so both columns
    // keep their edges from row to row.
    EXPECT_EQ(leadId->x(), mobile->x());
    const QList<ElidedLabel *> captions = sheet->findChildren<ElidedLabel *>(u"pathStepLabel"_s);
    ASSERT_EQ(captions.size(), 8);
    // Each label stands under its circle.
    const QList<QWidget *> circles = sheet->findChildren<QWidget *>(u"pathStep"_s);
    ASSERT_EQ(circles.size(), 8);
    EXPECT_EQ(captions[5]->x(), circles[5]->x());
    // As wide as the circle it belongs to, with at most two lines. The long first label doesn't
    // fit in that and is cut.
    EXPECT_EQ(captions[0]->width(), 48);
    EXPECT_EQ(captions[0]->maxLines(), 2);
    EXPECT_TRUE(captions[0]->isCut());

    sheet->showStep(2);
    QWidget *tip = sheet->stepTip();
    ASSERT_TRUE(tip);
    // The tip belongs to the window and not to the sheet, so the sheet has to close it: deleting
    // the sheet would not take it along as a child.
    EXPECT_EQ(tip->parentWidget(), window.get()) << "above the sheet";
    EXPECT_EQ(tip->width(), 280);
    EXPECT_EQ(tip->findChild<QLabel *>(u"stepTipFacts"_s)->text(), u"email  \u2022  Failed"_s);
    EXPECT_TRUE(test_support::findIcon(tip, u"cross_btn"_s));
    // Only the day is compared, as the hour after it could depend on the time zone of the machine.
    EXPECT_TRUE(tip->findChild<QLabel *>(u"stepTipTime"_s)->text().startsWith(u"Dec 10, "_s));
    saveShot(*window, u"f27"_s, u"workflow_step_tip"_s);
    sheet->showStep(2);
    EXPECT_FALSE(sheet->stepTip());
    // -1 stands for no step. The choice must go with the tip, or the next tap on the same circle
    // would be taken for a closing one.
    EXPECT_EQ(sheet->selectedStep(), -1);

    sheet->showStep(1);
    ASSERT_TRUE(sheet->stepTip());
    EXPECT_TRUE(test_support::findIcon(sheet->stepTip(), u"circle_check"_s));
    // Without room to move, setting the bar below would change nothing and the tip would rightly
    // stay open.
    ASSERT_GT(sheet->stepTrack()->horizontalScrollBar()->maximum(), 0);
    sheet->stepTrack()->horizontalScrollBar()->setValue(40);
    EXPECT_FALSE(sheet->stepTip());

    sheet->showStep(3);
    ASSERT_TRUE(sheet->stepTip());
    // A press alone, without its release: the tip goes as soon as the mouse button is down, before
    // a click has been completed.
    QTest::mousePress(sheet->findChild<QWidget *>(u"closePath"_s), Qt::LeftButton);
    EXPECT_FALSE(sheet->stepTip());
    EXPECT_EQ(sheet->selectedStep(), -1);

    sheet->showStep(4);
    // Guarded so that it turns null when the tip is destroyed. The sheet is gone by then and can't
    // be asked for it.
    const QPointer<QWidget> last = sheet->stepTip();
    ASSERT_TRUE(last);
    delete sheet;
    EXPECT_FALSE(last);
}

#include "app/workflows/analysis/mobile/workflow_analysis_dashboard.h"
#include "platform/locator/locator.h"
#include "app/lists/filters/search_and_chips.h"
#include "tests/support/keeps_place.h"

// The small-screen page keeps what is read: a new status changes only the
// pause button, a reload of the runs keeps their cards and the list's place,
// and the search above the runs floats over the list.
TEST_F(WorkflowAnalysisScreenTest, SmallScreenTabsKeepTheirPlaceAcrossAStatusChangeAndAReload)
{
    answerWorkflow(u"active"_s);
    QJsonArray runs;
    for (int i = 1; i <= 20; ++i)
        runs.append(QJsonObject{{u"id"_s, u"r%1"_s.arg(i)}, {u"status"_s, u"completed"_s},
                                {u"workflow_name"_s, u"Run %1"_s.arg(i)}});
    backend.answer("GET", u"/workflows/7/runs/"_s, Answer::json(QJsonObject{{u"results"_s, runs}}));
    window->resize(400, 760);
    // Registered before the page is made, which takes the controller from the locator. The test
    // keeps the reference to change values and start reads itself.
    auto &c = platform::Locator::instance().findOrPut<WorkflowAnalysisController>(
        [] { return std::make_unique<WorkflowAnalysisController>(QVariantMap{{u"workflowId"_s, 7}}); });
    auto *page = new WorkflowAnalysisDashboard;
    window->layout()->addWidget(page);
    ASSERT_TRUE(waitUntil([&] { return !c.isLoading() && !c.analytics.isEmpty() && c.leadRuns.size() == 20; }));
    TestClock::flush();
    QCoreApplication::processEvents();

    auto *dashboard = page->findChild<QWidget *>(u"WorkflowDashboardTab"_s)->findChild<QScrollArea *>();
    ASSERT_TRUE(dashboard);
    ASSERT_GT(dashboard->verticalScrollBar()->maximum(), 200);
    // At the very end, where a page that loses even a little of its height would have to move.
    dashboard->verticalScrollBar()->setValue(dashboard->verticalScrollBar()->maximum());
    const int read = dashboard->verticalScrollBar()->value();
    // Set in the controller without a request, so the button is the only thing with a reason to
    // change.
    c.workflowStatus.set(u"paused"_s);
    TestClock::flush();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->findChild<QWidget *>(u"WorkflowDashboardTab"_s)->findChild<QScrollArea *>(), dashboard);
    EXPECT_EQ(dashboard->verticalScrollBar()->value(), read);
    auto *status = page->findChild<PrimaryButton *>(u"statusAction"_s);
    ASSERT_TRUE(status);
    // The small page calls it "Resume Workflow" where the desktop header says "Activate".
    EXPECT_EQ(status->text(), u"Resume Workflow"_s);
    // Each figure card is 1.67 times as wide as it is high.
    QWidget *figure = page->findChild<QWidget *>(u"figure_Total Runs"_s);
    ASSERT_TRUE(figure);
    EXPECT_NEAR(double(figure->width()) / figure->height(), 1.67, 0.02);
    // It stands on a white card, not on the page's grey.
    const QImage drawn = figure->grab().toImage();
    // A point in the middle and 6 above the lower edge, inside the card and away from its border.
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() - 6).rgb(), QColor(Qt::white).rgb());
    // A read again with other figures, the evening busier, keeps the page and
    // the heat map's hour strip where they were read, through the spinner.
    backend.answer("GET", u"/workflows/7/analytics/"_s,
                   Answer::json(QJsonObject{{u"workflow_id"_s, u"7"_s}, {u"workflow_status"_s, u"paused"_s},
                                            {u"node_count"_s, 5}, {u"top_stats"_s, QJsonObject{{u"total_runs"_s, 9}}},
                                            {u"hourly_heatmap"_s, QJsonArray{QJsonObject{{u"hour"_s, 20}, {u"count"_s, 5}}}}}));
    auto *heat = page->findChild<WorkflowActivityHeatmap *>();
    ASSERT_TRUE(heat);
    // The heat map's hour strip lies inside this tab, so its sideways place is watched together
    // with the page's own.
    EXPECT_TRUE(keepsPlace({.page = page->findChild<QWidget *>(u"WorkflowDashboardTab"_s), .reload = [&] {
                                runTask(c.refreshData(u"7"_s));
                                TestClock::flush();
                            }}));
    EXPECT_EQ(page->findChild<WorkflowActivityHeatmap *>(), heat);
    // Hour 20 is the only one with runs, so its 5 are the maximum and give the highest step, 4.
    EXPECT_EQ(heat->cells().value(20)->property("step").toInt(), 4);
    settleAnimations();
    saveShot(*window, u"f27"_s, u"workflow_small_dashboard"_s);

    page->showTab(1);
    settleAnimations();
    QCoreApplication::processEvents();
    auto *list = page->findChild<QScrollArea *>(u"leadRunsList"_s);
    ASSERT_TRUE(list);
    const QList<QFrame *> cards = list->findChildren<QFrame *>(u"leadRunCard"_s);
    ASSERT_EQ(cards.size(), 20);
    ASSERT_GT(list->verticalScrollBar()->maximum(), 300);
    list->verticalScrollBar()->setValue(300);
    QCoreApplication::processEvents();
    // Scrolled down, the search has gone with the list; a little scroll up brings it back.
    auto *search = page->findChild<QWidget *>(u"leadSearchBlock"_s);
    ASSERT_TRUE(search);
    // Either hidden or moved up beyond the top edge counts as gone; how the page does it is left
    // open.
    EXPECT_FALSE(search->isVisible() && search->geometry().bottom() > 0);
    // Forty up from 300, far from the top of the list: the turn of direction is what brings the
    // search back.
    list->verticalScrollBar()->setValue(260);
    QCoreApplication::processEvents();
    EXPECT_TRUE(search->isVisible());
    EXPECT_GT(search->geometry().bottom(), 0);

    // A search typed ("Run" is in every run's name) and the list's place
    // survive a reload of the runs that brings one more, and so do the cards
    // of the runs that stayed.
    auto *searchBar = search->findChild<InlineSearchBar *>(u"leadSearch"_s);
    ASSERT_TRUE(searchBar);
    // Its name has "Run" in it too, so the filter typed below lets the new run through with the
    // others.
    runs.append(QJsonObject{{u"id"_s, u"r99"_s}, {u"status"_s, u"completed"_s}, {u"workflow_name"_s, u"Run 99"_s}});
    backend.answer("GET", u"/workflows/7/runs/"_s, Answer::json(QJsonObject{{u"results"_s, runs}}));
    EXPECT_TRUE(keepsPlace({.field = searchBar->lineEdit(),
                            .typed = u"Run"_s,
                            .reload =
                                [&] {
                                    // The task is held in a variable while the wait goes on. The
                                    // wait looks at the controller, as a user's page would, and
                                    // not at the task.
                                    [[maybe_unused]] auto reloading = c.fetchLeadRuns(u"7"_s);
                                    ASSERT_TRUE(waitUntil([&] {
                                        return backend.countOf("GET", u"/workflows/7/runs/"_s) >= 2 && !c.isLeadRunsLoading();
                                    }));
                                    TestClock::flush();
                                }}));
    QCoreApplication::processEvents();
    EXPECT_EQ(list->findChildren<QFrame *>(u"leadRunCard"_s).mid(0, 20), cards);
    searchBar->lineEdit()->clear();
    // Set directly in the controller after the field was cleared. "run 2" is found in Run 2 and
    // Run 20 without regard to case, but not in Run 12 or Run 99.
    c.leadSearchQuery.set(u"run 2"_s);
    TestClock::flush();
    QCoreApplication::processEvents();
    qsizetype shown = 0;
    for (QFrame *card : list->findChildren<QFrame *>(u"leadRunCard"_s))
        shown += card->isVisibleTo(list) ? 1 : 0;
    EXPECT_EQ(shown, 2) << "Run 2 and Run 20";
}

// The Actions tab opens one collapsible section at a time; opening or
// closing one keeps the list where it was read and leaves the always-open
// section as the user left it.
TEST_F(WorkflowAnalysisScreenTest, SmallActionsSectionsOpenOneAtATimeAndKeepThePlace)
{
    QJsonArray actions, delays, nodes;
    for (int i = 1; i <= 6; ++i) {
        actions.append(QJsonObject{{u"label"_s, u"Send %1"_s.arg(i)}, {u"node_type"_s, u"email"_s}, {u"total"_s, 3},
                                   {u"success"_s, 2}, {u"failed"_s, 1}, {u"avg_ms"_s, 850}});
        delays.append(QJsonObject{{u"label"_s, u"Wait %1"_s.arg(i)}, {u"delay_amount"_s, 2}, {u"delay_unit"_s, u"days"_s},
                                  {u"total"_s, 4}, {u"delayed"_s, 1}, {u"success"_s, 3}});
        nodes.append(QJsonObject{{u"label"_s, u"Node %1"_s.arg(i)}, {u"node_type"_s, u"email"_s}, {u"total"_s, 2},
                                 {u"success"_s, 2}});
    }
    QJsonArray triggers;
    for (int i = 1; i <= 8; ++i)
        triggers.append(QJsonObject{{u"label"_s, u"Trigger %1"_s.arg(i)}, {u"fires_7d"_s, i}, {u"fires_30d"_s, 4 * i}});
    // Takes the arrays by reference and builds the answer at each call, so a change made to them
    // later is in the next answer.
    const auto analytics = [&] {
        return Answer::json(QJsonObject{{u"workflow_id"_s, u"7"_s}, {u"action_node_stats"_s, actions},
                                        {u"delay_stats"_s, delays}, {u"node_stats"_s, nodes},
                                        {u"trigger_stats"_s, triggers}});
    };
    backend.answer("GET", u"/workflows/7/analytics/"_s, analytics());
    backend.answer("GET", u"/workflows/7/"_s, Answer::json(QJsonObject{{u"id"_s, u"7"_s}}));
    backend.answer("GET", u"/workflows/7/runs/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
    window->resize(400, 760);
    auto &c = platform::Locator::instance().findOrPut<WorkflowAnalysisController>(
        [] { return std::make_unique<WorkflowAnalysisController>(QVariantMap{{u"workflowId"_s, 7}}); });
    auto *page = new WorkflowAnalysisDashboard;
    window->layout()->addWidget(page);
    ASSERT_TRUE(waitUntil([&] { return !c.isLoading() && !c.analytics.isEmpty(); }));
    TestClock::flush();
    page->showTab(4);
    settleAnimations();
    QCoreApplication::processEvents();
    auto *tab = page->findChild<WorkflowActionsTab *>();
    ASSERT_TRUE(tab);
    // Looks the section up each time, so a section made anew would be found as another widget and
    // the pointer comparison would notice.
    auto section = [&](const QString &title) { return tab->findChild<QWidget *>(u"section_"_s + title); };
    // Open means that the section's cards are visible within the tab, whatever its arrow shows.
    auto open = [&](const QString &title) { return section(title)->findChild<QWidget *>(u"sectionCards"_s)->isVisibleTo(tab); };
    auto tapHeader = [&](const QString &title) {
        QTest::mouseClick(section(title)->findChild<QPushButton *>(u"sectionHeader"_s), Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    ASSERT_TRUE(section(u"ACTION NODES"_s) && section(u"DELAY NODES"_s) && section(u"ALL NODE STATS"_s));
    EXPECT_FALSE(open(u"ACTION NODES"_s));
    EXPECT_FALSE(open(u"DELAY NODES"_s));
    EXPECT_TRUE(open(u"ALL NODE STATS"_s));
    // The always-open section closed by the user stays closed while the others open and close.
    tapHeader(u"ALL NODE STATS"_s);
    EXPECT_FALSE(open(u"ALL NODE STATS"_s));
    tapHeader(u"ACTION NODES"_s);
    auto *scroll = tab->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    // With the first section open there has to be more than 200 to scroll, or the place checked
    // after the switch would be cut down to less.
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 200);
    scroll->verticalScrollBar()->setValue(200);
    QWidget *delayBox = section(u"DELAY NODES"_s);
    // One tap both closes the action section and opens the delay section. The list gets shorter
    // above the tapped header and longer below it, and must still stay at 200.
    tapHeader(u"DELAY NODES"_s);
    EXPECT_EQ(section(u"DELAY NODES"_s), delayBox);
    EXPECT_EQ(tab->findChild<QScrollArea *>(), scroll);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 200);
    EXPECT_FALSE(open(u"ACTION NODES"_s));
    EXPECT_TRUE(open(u"DELAY NODES"_s));
    EXPECT_TRUE(section(u"DELAY NODES"_s)->findChild<QWidget *>(u"sectionArrowUp"_s)->isVisibleTo(tab));
    EXPECT_FALSE(open(u"ALL NODE STATS"_s));
    // The collapsible sections are counted from 0, so 1 is the delay section. With none of them
    // open the index is -1, as checked at the end.
    EXPECT_EQ(tab->openIndex(), 1);
    // A node card's footer stands under a thin rule.
    EXPECT_TRUE(section(u"DELAY NODES"_s)->findChildren<QWidget *>(u"footerRule"_s).isEmpty());
    // Six action nodes were scripted, one rule for each. They are found although the section is
    // closed, since its cards stay in place hidden.
    EXPECT_EQ(section(u"ACTION NODES"_s)->findChildren<QWidget *>(u"footerRule"_s).size(), 6);
    // A delay node is drawn in the translucent grey, its label the delay.
    auto *delayBadge = section(u"DELAY NODES"_s)->findChild<QLabel *>(u"nodeBadge"_s);
    ASSERT_TRUE(delayBadge);
    EXPECT_EQ(delayBadge->text(), u"2 days"_s);
    // The alpha comes first: 0xAA is 170 of 255, two thirds opaque.
    EXPECT_EQ(delayBadge->palette().color(QPalette::WindowText).rgba(), 0xAA677489u);
    saveShot(*window, u"f27"_s, u"workflow_small_actions"_s);
    tapHeader(u"DELAY NODES"_s);
    EXPECT_FALSE(open(u"DELAY NODES"_s));
    EXPECT_EQ(tab->openIndex(), -1);

    // A refresh of the whole page that brings other figures keeps the
    // actions and the triggers where they were read, through the spinner
    // that stands in meanwhile.
    tapHeader(u"ACTION NODES"_s);
    // Lower than before, so that the triggers tab, with its eight entries, has something to scroll
    // as well.
    window->resize(400, 420);
    int round = 0;
    for (const auto &[index, name] : {std::pair{4, u"WorkflowActionsTab"_s}, std::pair{2, u"WorkflowTriggersTab"_s}}) {
        SCOPED_TRACE(name.toStdString());
        page->showTab(index);
        settleAnimations();
        QWidget *shown = page->findChild<QWidget *>(name);
        ASSERT_TRUE(shown);
        // The round is raised here and read again for the trigger in the next line, so the two
        // must keep their order to have the same number.
        actions[0] = QJsonObject{{u"label"_s, u"Send again %1"_s.arg(++round)}, {u"node_type"_s, u"email"_s}, {u"total"_s, 5}};
        triggers[0] = QJsonObject{{u"label"_s, u"Trigger again %1"_s.arg(round)}, {u"fires_7d"_s, 9}, {u"fires_30d"_s, 30}};
        // Built from the arrays just changed: each round brings a new first action and a new first
        // trigger, whichever tab is in view.
        backend.answer("GET", u"/workflows/7/analytics/"_s, analytics());
        EXPECT_TRUE(keepsPlace({.page = shown, .reload = [&] {
                                    runTask(c.refreshData(u"7"_s));
                                    TestClock::flush();
                                }}));
    }
}
