/*
 * Builds canned JSON for the lead-finder endpoints and runs each test against a real window with a
 * clock the test controls. The free functions make the bodies for run status, leads, runs pages
 * and schedules, and their fixed fields let a test vary only what it passes in. The fixture sets
 * up the home data layer first and the window second, and takes them down in the reverse order.
 * Its helpers then work from outside, finding sheets among the window's children, clicking their
 * rows and parsing recorded request bodies.
 */
#pragma once

// The lead-finder tests' fixture: the home tests' data layer (stores,
// plug-ins, a signed-in user, the loopback backend), a shown window with its
// overlay and toasts, and a manual clock that drives the poll timer.

#include "tests/app/home/home_fixture.h"
#include "tests/support/json_text.h"
#include "tests/support/task_runner.h"
#include "tests/support/test_clock.h"
#include "tests/support/page_window.h"

#include "app/lead_finder/find_leads_controller.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/overlay/overlay_host.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVBoxLayout>

#include <algorithm>

// The answer held back until the test's clock has moved `ms` on.
inline loopback::Answer findLeadsDelayed(loopback::Answer answer, int ms)
{
    // The answer was taken by value, so the caller's own copy keeps its delay and can be reused.
    answer.delay = std::chrono::milliseconds(ms);
    return answer;
}

// The company count is half the people, rounded down: 5 people give 2 companies, and 1 gives 0.
// The leads count equals the people count.
inline QJsonObject findLeadsStatus(const QString &status, int people = 0)
{
    return QJsonObject{{QStringLiteral("run_id"), 5},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("current_step"), QStringLiteral("Searching companies")},
                       {QStringLiteral("companies_found"), people / 2},
                       {QStringLiteral("people_found"), people},
                       {QStringLiteral("leads_count"), people}};
}

inline QJsonObject findLeadsLead(qint64 id, const QString &company)
{
    // The id's parity decides the email: 7 gets one, while 8 gets an empty string, not a JSON null
    // or a missing key.
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), QStringLiteral("Person %1").arg(id)},
                       {QStringLiteral("job_title"), QStringLiteral("CTO")},
                       {QStringLiteral("email"), id % 2 ? QStringLiteral("p%1@example.com").arg(id) : QString()},
                       {QStringLiteral("company_name"), company},
                       {QStringLiteral("website"), QStringLiteral("acme.example")},
                       {QStringLiteral("source"), QStringLiteral("apollo")}};
}

inline QJsonObject findLeadsRun(qint64 id)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("status"), QStringLiteral("completed")},
                       {QStringLiteral("trigger"), QStringLiteral("manual")},
                       {QStringLiteral("created_on"), QStringLiteral("2026-12-01T10:00:00Z")}};
}

// The count is independent of the ids, so a page of 2 runs can report a total of 30.
inline QJsonObject findLeadsRunsPage(QList<qint64> ids, int count, bool more)
{
    QJsonArray results;
    for (const qint64 id : ids)
        results.append(findLeadsRun(id));
    // On the last page the next key is still present, holding JSON null.
    return QJsonObject{{QStringLiteral("count"), count},
                       {QStringLiteral("next"), more ? QJsonValue(QStringLiteral("?page=2")) : QJsonValue()},
                       {QStringLiteral("results"), results}};
}

inline QJsonObject findLeadsSchedule(qint64 id, bool active)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), QStringLiteral("Schedule %1").arg(id)},
                       {QStringLiteral("frequency"), QStringLiteral("weekly")},
                       {QStringLiteral("active"), active},
                       {QStringLiteral("created_on"), QStringLiteral("2026-11-01T08:00:00Z")},
                       {QStringLiteral("updated_at"), QStringLiteral("2026-11-01T08:00:00Z")}};
}

class LeadFinderTest : public HomeTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        openPageWindow(QSize(1280, 860));
        window->show();
    }

    void TearDown() override
    {
        // The locator is reset while the window still exists, and the base data layer goes last.
        platform::Locator::instance().reset();
        closePageWindow();
        HomeTest::TearDown();
    }


    // The sheet opened last, once it shows.
    PickListSheet *openSheet()
    {
        settleAnimations();
        PickListSheet *found = nullptr;
        // The search is repeated on each check, so a sheet created late is still found; if none
        // appears, the result stays null.
        waitUntil([&] {
            const auto sheets = window->findChildren<PickListSheet *>();
            found = sheets.isEmpty() ? nullptr : sheets.last();
            return found != nullptr;
        });
        return found;
    }

    // Taps the row of that label in the sheet opened last.
    bool pickInSheet(const QString &label)
    {
        PickListSheet *sheet = openSheet();
        if (!sheet)
            return false;
        // The label's position doubles as the row index. With duplicate labels the first is
        // clicked, and an unknown label gives -1 and returns false without a click.
        const int index = int(sheet->shownLabels().indexOf(label));
        if (index < 0)
            return false;
        QTest::mouseClick(sheet->row(index), Qt::LeftButton);
        settleAnimations();
        return true;
    }


    static QJsonObject bodyOf(const loopback::RecordedRequest &request)
    {
        // A body that is not a JSON object, malformed or an array, yields an empty object instead
        // of an error.
        return QJsonDocument::fromJson(request.body).object();
    }

    // Starts later than the canned timestamps, about 13 days 18 hours after a run's creation.
    TestClock clock{QDateTime(QDate(2026, 12, 15), QTime(4, 0), Qt::UTC)};
};
