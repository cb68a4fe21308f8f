#pragma once

// The e-mail agent tests' fixture: the data layer against the loopback
// backend, a signed-in user, and builders of the agent's list pages.

#include "tests/app/core/data_layer_fixture.h"
#include "tests/support/page_window.h"

#include "app/email_agent/email_main_controller.h"
#include "app/lists/panels/small_list_elements.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/overlay/overlay_host.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// The colour of the dots a "more" button draws: its first fully opaque pixel.
inline QColor moreMenuInk(const MoreMenuButton &button)
{
    const QImage dots = button.icon().pixmap(button.iconSize()).toImage();
    for (int y = 0; y < dots.height(); ++y)
        for (int x = 0; x < dots.width(); ++x)
            if (dots.pixelColor(x, y).alpha() == 255)
                return dots.pixelColor(x, y);
    return {};
}

inline QJsonObject emailContactJson(qint64 id)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), QStringLiteral("Person %1").arg(id)},
                       {QStringLiteral("email"), QStringLiteral("p%1@example.com").arg(id)},
                       {QStringLiteral("_emailSent"), true},
                       {QStringLiteral("opened"), id % 2 == 0}};
}

inline QJsonObject emailCompanyJson(qint64 id)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("company_name"), QStringLiteral("Company %1").arg(id)},
                       {QStringLiteral("status"), QStringLiteral("sent")},
                       {QStringLiteral("email_sent"), true}};
}

// A page of `size` rows from id `first`, with a next address when `more`.
inline QJsonObject emailPage(bool companies, qint64 first, int size, int count, bool more)
{
    QJsonArray results;
    for (int i = 0; i < size; ++i)
        results.append(companies ? emailCompanyJson(first + i) : emailContactJson(first + i));
    return QJsonObject{{QStringLiteral("count"), count},
                       {QStringLiteral("next"), more ? QJsonValue(QStringLiteral("http://x/?page=2")) : QJsonValue()},
                       {QStringLiteral("results"), results}};
}

class EmailAgentTest : public SignedInTest
{
protected:
    static inline const QString kContacts = QStringLiteral("/hiring-outreach-results/combined_contacts/");
    static inline const QString kCompanies = QStringLiteral("/hiring-outreach-results/combined_leads/");
    static inline const QString kStats = QStringLiteral("/hiring-outreach-results/funnel_stats/");
    static inline const QString kTemplates = QStringLiteral("/email-ai-templates/");

    // The registered controller once its start-up loads have ended.
    EmailMainController &started()
    {
        EmailMainController &controller = EmailMainController::findOrPut();
        EXPECT_TRUE(waitUntil([&] { return !controller.isLoading() && backend.requests().size() >= 6; }));
        return controller;
    }

    QList<loopback::RecordedRequest> contactRequests() const { return backend.requestsTo("GET", kContacts); }
    QList<loopback::RecordedRequest> companyRequests() const { return backend.requestsTo("GET", kCompanies); }
};

// The same with a window holding the overlay layer, so toasts can be read.
class EmailAgentWindowTest : public EmailAgentTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        EmailAgentTest::SetUp();
        openPageWindow(QSize(1200, 800), Margins::style);
    }

    void TearDown() override
    {
        closePageWindow();
        EmailAgentTest::TearDown();
    }


};
