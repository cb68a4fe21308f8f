#pragma once

// The meeting tests' fixture: the home tests' data layer (stores, plug-ins,
// a signed-in user, the loopback backend), a shown window with its overlay
// and toasts, a manual clock at 15 December 2026, the local zone set to
// Asia/Kolkata, and a backend with empty meeting lists.

#include "tests/app/home/home_fixture.h"
#include "tests/support/test_clock.h"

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

inline QJsonObject meetingsPage(const QJsonArray &rows, int count = -1)
{
    return QJsonObject{{QStringLiteral("count"), count < 0 ? int(rows.size()) : count}, {QStringLiteral("results"), rows}};
}

class MeetingsTest : public HomeTest
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        MeetingTime::setLocalZone(QTimeZone("Asia/Kolkata"));
        window = std::make_unique<QWidget>();
        window->resize(1280, 860);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        platform::OverlayHost::install(window.get());
        DesktopToasts::setMainWindow(window.get());
        backend.answer("GET", QStringLiteral("/meetings/"), loopback::Answer::json(meetingsPage({})));
        backend.answer("GET", QStringLiteral("/event-types/"), loopback::Answer::json(QJsonArray()));
    }

    void TearDown() override
    {
        platform::Locator::instance().reset();
        window.reset();
        DesktopToasts::setMainWindow(nullptr);
        MeetingTime::setLocalZone(std::nullopt);
        HomeTest::TearDown();
    }

    QStringList toastTexts() const
    {
        QStringList texts;
        for (const ToastCard *card : window->findChildren<ToastCard *>())
            texts.append(card->message());
        return texts;
    }

    template <class Page>
    Page *show(Page *page)
    {
        window->layout()->addWidget(page);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        return page;
    }

    // The keys of a JSON body in the order they were written.
    static QStringList keysInOrder(const QByteArray &body)
    {
        QStringList keys = QJsonDocument::fromJson(body).object().keys();
        std::sort(keys.begin(), keys.end(), [&body](const QString &a, const QString &b) {
            return body.indexOf(('"' + a + "\":").toUtf8()) < body.indexOf(('"' + b + "\":").toUtf8());
        });
        return keys;
    }

    TestClock clock{QDateTime(QDate(2026, 12, 15), QTime(4, 0), Qt::UTC)};
    std::unique_ptr<QWidget> window;
};
