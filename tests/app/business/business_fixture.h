/*
 * Builds JSON answers shaped like the account endpoint's and serves them page by page, so that
 * window tests run the controllers against known rows. BusinessWindowTest signs in first, then
 * installs the paging handler, then opens and styles the window, so a page shown later finds both
 * ready. The handler reads `accounts` at each request, so a test can change the total between two
 * loads; once a test has put another answer on the path, servePages() brings the paging back.
 */
#pragma once

// The business tests' fixture: the data layer against the loopback backend,
// a signed-in user and builders of account rows and pages.

#include "tests/app/core/data_layer_fixture.h"
#include "tests/support/screen_shots.h"
#include "tests/support/test_clock.h"
#include "tests/support/page_window.h"

#include "app/business/business_controller.h"
#include "app/core/app_base_theme.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/overlay/overlay_host.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

inline QJsonObject businessRowJson(qint64 id, const QString &name = {})
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("business_name"), name.isEmpty() ? QStringLiteral("Account %1").arg(id) : name},
        {QStringLiteral("status"), QStringLiteral("Active")},
        {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), 500 + id},
                                             {QStringLiteral("name"), QStringLiteral("Person %1").arg(id)},
                                             {QStringLiteral("email"), QStringLiteral("p%1@example.com").arg(id)},
                                             {QStringLiteral("contact"), QStringLiteral("+919876543210")}}},
    };
}

// Ids run on from `first`: 21 with size 3 gives 21, 22, 23. `total` is written as given, and
// `next` is a JSON null unless one is passed.
inline QJsonObject businessPageJson(qint64 first, int size, int total, const QJsonValue &next = QJsonValue())
{
    QJsonArray results;
    for (int i = 0; i < size; ++i)
        results.append(businessRowJson(first + i));
    return QJsonObject{{QStringLiteral("totalData"), total}, {QStringLiteral("next"), next}, {QStringLiteral("results"), results}};
}

inline QList<qint64> businessIds(const QList<Business> &rows)
{
    QList<qint64> ids;
    for (const Business &row : rows)
        ids.append(row.id);
    return ids;
}

class BusinessTest : public SignedInTest
{
protected:
    QList<loopback::RecordedRequest> listRequests() const
    {
        return backend.requestsTo("GET", QStringLiteral("/business/"));
    }
};

// The same with a window (the program's control look, the overlay layer and
// the toasts) and a backend serving `accounts` business accounts in pages.
class BusinessWindowTest : public BusinessTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        BusinessTest::SetUp();
        servePages();
        openPageWindow(QSize(1280, 720), Margins::style);
        window->setStyleSheet(AppBaseTheme::appTheme().styleSheet);
    }

    void TearDown() override
    {
        // The window goes before the base fixture, the reverse of SetUp().
        closePageWindow();
        BusinessTest::TearDown();
    }

    // "/business/" answers its pages of `accounts` records (again).
    void servePages()
    {
        backend.handle("GET", QStringLiteral("/business/"), [this](const loopback::RecordedRequest &request) {
            const int size = request.queryValue(QStringLiteral("page_size")).toInt();
            const int page = request.queryValue(QStringLiteral("page")).toInt();
            const int first = (page - 1) * size + 1;
            // With 45 accounts in pages of 20, page 3 starts at 41 and gets 5 rows; page 4 starts
            // at 61, where -15 is clamped to an empty page.
            const int count = std::clamp(accounts - first + 1, 0, size);
            return loopback::Answer::json(businessPageJson(first, count, accounts));
        });
    }

    // Shows `page` alone in the window and lets its layout settle.
    template <typename Page>
    Page *show(Page *page)
    {
        // Adding it to the layout makes the window the page's parent, so a test may leave the page
        // or delete it itself.
        window->layout()->addWidget(page);
        window->show();
        return page;
    }

    void shot(const QString &name) const
    {
        // One round can queue more work for the next, hence three. Deferred deletes are sent by
        // name because processEvents() alone can leave them waiting.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        saveShot(*window, QStringLiteral("business"), name);
    }

    int accounts = 45;
};
