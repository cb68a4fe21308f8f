/*
 * Lets the invoice controllers run against canned answers, with fakes in place of the system
 * services. The builders produce the JSON of a row, a page and the statistics, and InvoicesTest
 * serves an empty list and fixed statistics until a test replaces them. The fakes for sharing and
 * mail record what they were given, so a test can read it back afterwards. Controllers live in the
 * global locator; teardown clears it before the window and the home layer go, so none of them
 * outlives what it uses.
 */
#pragma once

// The invoice tests' fixture: the home tests' data layer (stores, plug-ins,
// a signed-in user, the loopback backend), a shown window with its overlay
// and toasts, and a manual clock at 15 December 2026, 10:00 local time.

#include "tests/app/home/home_fixture.h"
#include "tests/support/json_text.h"
#include "tests/support/task_runner.h"
#include "tests/support/test_clock.h"
#include "tests/support/page_window.h"

#include "app/invoices/invoice_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/overlay/overlay_host.h"
#include "platform/plugins/mail_composer_plugin.h"
#include "platform/plugins/paths_plugin.h"
#include "platform/plugins/share_plugin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVBoxLayout>

// Stand-ins of the system's share sheet, folders and mail composer.
class FakeInvoiceShare final : public platform::SharePlugin
{
public:
    // One entry per call of shareFiles, at the same index as its subject below.
    QList<QList<platform::SharedFile>> shared;
    QStringList subjects;
    // Records the call and reports success without suspending, so the caller continues at once.
    QCoro::Task<platform::ShareStatus> shareFiles(QList<platform::SharedFile> files, QString subject, QString) override
    {
        shared.append(files);
        subjects.append(subject);
        co_return platform::ShareStatus::Success;
    }
    QCoro::Task<platform::ShareStatus> shareText(QString, QString) override { co_return platform::ShareStatus::Success; }
};

class FakeInvoicePaths final : public platform::PathsPlugin
{
public:
    // Both are empty until a test sets them; the temporary, documents and support folders share
    // temp.
    QString temp, downloads;
    QString temporaryDirectory() const override { return temp; }
    QString applicationDocumentsDirectory() const override { return temp; }
    QString applicationSupportDirectory() const override { return temp; }
    // The optional holds a value even while downloads is empty, so this fake cannot report a
    // missing downloads folder.
    std::optional<QString> downloadsDirectory() const override { return downloads; }
};

class FakeMailComposer final : public platform::MailComposerPlugin
{
public:
    QList<platform::MailMessage> messages;
    QCoro::Task<void> compose(platform::MailMessage message) override
    {
        messages.append(message);
        co_return;
    }
};

// By default the invoice is pending and due on 20 December 2026, five days after the fixture's
// clock. It has no product lines, and its amount stands by itself.
inline QJsonObject invoiceRow(const QString &number, const QString &status = QStringLiteral("Pending"),
                              const QString &due = QStringLiteral("2026-12-20"), double amount = 100)
{
    return QJsonObject{{QStringLiteral("invoice_id"), number},
                       {QStringLiteral("amount"), amount},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("due_date"), due},
                       {QStringLiteral("created_on"), QStringLiteral("2026-12-01T09:00:00Z")},
                       {QStringLiteral("currency"), QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("symbol"), QStringLiteral("$")}}},
                       {QStringLiteral("client_details"),
                        QJsonObject{{QStringLiteral("id"), 7}, {QStringLiteral("name"), QStringLiteral("Asha Rao")},
                                    {QStringLiteral("email"), QStringLiteral("asha@example.com")}}},
                       {QStringLiteral("invoice_products"), QJsonArray()}};
}

// A negative count means "as many as there are rows". A larger one makes the page look like part
// of a longer list: two rows with a count of 40 announce 38 more.
inline QJsonObject invoicePage(const QJsonArray &rows, int count = -1)
{
    return QJsonObject{{QStringLiteral("count"), count < 0 ? int(rows.size()) : count}, {QStringLiteral("results"), rows}};
}

// Only the outstanding sum and the symbol vary; the other figures are fixed so that tests can
// expect them.
inline QJsonObject invoiceStats(double outstanding = 0, const QString &symbol = QStringLiteral("₹"))
{
    return QJsonObject{{QStringLiteral("total_outstanding"), outstanding}, {QStringLiteral("total_paid"), 50},
                       {QStringLiteral("total_overdue"), 25}, {QStringLiteral("total_count"), 3},
                       {QStringLiteral("currency_symbol"), symbol}};
}

class InvoicesTest : public HomeTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        // Runs before the answers below, which need the backend it brings up.
        HomeTest::SetUp();
        openPageWindow(QSize(420, 860));
        backend.answer("GET", QStringLiteral("/invoices/"), loopback::Answer::json(invoicePage({})));
        backend.answer("GET", QStringLiteral("/invoices/stats/"), loopback::Answer::json(invoiceStats()));
    }

    void TearDown() override
    {
        // The controllers go first, while the window and the data layer they may still use exist.
        platform::Locator::instance().reset();
        closePageWindow();
        HomeTest::TearDown();
    }



    // The first call creates the controller and later ones return the same instance, so answers
    // its first load should meet must be set before that call.
    InvoiceController &controller()
    {
        auto &locator = platform::Locator::instance();
        return locator.findOrPut<InvoiceController>([] { return std::make_unique<InvoiceController>(); });
    }

    // The queries of the requests to a path, as sent.
    QStringList queriesTo(const QString &path) const
    {
        // One entry for each GET to the path, in the order they came; a request without a query
        // adds an empty string.
        QStringList queries;
        for (const auto &request : backend.requestsTo("GET", path))
            queries.append(request.rawQuery);
        return queries;
    }


    // As a member it is constructed before SetUp runs, so the controllers created by a test find
    // the date already fixed.
    TestClock clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
};
