#pragma once

// The meeting tests' fixture: the home tests' data layer (stores, plug-ins,
// a signed-in user, the loopback backend), a shown window with its overlay
// and toasts, a manual clock at 15 December 2026, the local zone set to
// Asia/Kolkata, and a backend with empty meeting lists.

#include "tests/app/home/home_fixture.h"
#include "tests/support/json_text.h"
#include "tests/support/test_clock.h"
#include "tests/support/page_window.h"
#include "tests/support/square_pills.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/meetings/meeting_controller.h"
#include "app/meetings/meeting_time.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/overlay/overlay_host.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVBoxLayout>

inline QJsonObject meetingRow(qint64 id, const QString &title = {}, bool byLink = false)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("internal_name"), title.isEmpty() ? QStringLiteral("Meeting %1").arg(id) : title},
                       {QStringLiteral("event_title"), title.isEmpty() ? QStringLiteral("Meeting %1").arg(id) : title},
                       {QStringLiteral("organizer_name"), QStringLiteral("Sam Carter")},
                       {QStringLiteral("attendees"), QJsonArray{QStringLiteral("ann@example.com")}},
                       {QStringLiteral("time_duration"), 30},
                       {QStringLiteral("time_zone"), QStringLiteral("Asia/Kolkata")},
                       {QStringLiteral("time_zone_gmt"), QStringLiteral("(GMT+5:30)")},
                       {QStringLiteral("meeting_date"), QStringLiteral("2026-12-16")},
                       {QStringLiteral("meeting_slot"), QStringLiteral("10:00 AM - 10:30 AM")},
                       {QStringLiteral("status"), QStringLiteral("SCHEDULED")},
                       {QStringLiteral("schedule_by_link"), byLink}};
}

// Every pill, chip and rounded box shown in `root` keeps its round corners.
inline void expectRoundCorners(const QWidget &root, const std::string &where)
{
    for (const SquarePill &pill : squarePills(root))
        ADD_FAILURE() << where << ": " << pill.describe().toStdString();
}

inline QJsonObject meetingsPage(const QJsonArray &rows, int count = -1)
{
    return QJsonObject{{QStringLiteral("count"), count < 0 ? int(rows.size()) : count}, {QStringLiteral("results"), rows}};
}

class MeetingsTest : public HomeTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        MeetingTime::setLocalZone(QTimeZone("Asia/Kolkata"));
        openPageWindow(QSize(1280, 860));
        backend.answer("GET", QStringLiteral("/meetings/"), loopback::Answer::json(meetingsPage({})));
        backend.answer("GET", QStringLiteral("/event-types/"), loopback::Answer::json(QJsonArray()));
    }

    void TearDown() override
    {
        platform::Locator::instance().reset();
        closePageWindow();
        MeetingTime::setLocalZone(std::nullopt);
        HomeTest::TearDown();
    }




    TestClock clock{QDateTime(QDate(2026, 12, 15), QTime(4, 0), Qt::UTC)};
};
