/*
 * Gives the backend an answer for each start-up read before a controller exists, so the import
 * controller, built only when a test first calls controller(), finds them ready. A test that needs
 * other start-up data replaces an answer first and calls controller() afterwards. The controllers
 * live in the shared Locator, which TearDown empties before the data layer is taken down.
 */
#pragma once

// The bulk import tests' fixture: the data layer's, a signed-in user, the
// deals controller with an empty tag catalogue, and an import controller
// whose start-up loads have ended.

#include "tests/app/core/data_layer_fixture.h"

#include "app/auth/access/access_controller.h"
#include "app/bulk_import/bulk_import_controller.h"
#include "app/deals/deals_controller.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

class BulkImportTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        backend.answer("GET", QStringLiteral("/tags/autocomplete/"),
                       loopback::Answer::json(QJsonArray{QJsonObject{{"id", 1}, {"tag_name", "VIP"}}}));
        backend.answer("GET", QStringLiteral("/partners/get-all-partners/"), loopback::Answer::json(QJsonArray()));
        backend.answer("GET", QStringLiteral("/google-sheet-configs/"),
                       loopback::Answer::json(QJsonObject{{"results", QJsonArray()}, {"next", QJsonValue()}}));
        auto &locator = platform::Locator::instance();
        locator.put(std::make_unique<AccessController>(), platform::Lifetime::Permanent);
        locator.put(std::make_unique<DealsController>(), platform::Lifetime::Permanent);
    }

    void TearDown() override
    {
        platform::Locator::instance().reset();
        // A short turn of the event loop lets work posted by the dropped controllers run out while
        // the data layer still stands.
        QTest::qWait(5);
        DataLayerTest::TearDown();
    }

    BulkImportController &controller()
    {
        // Later calls return the same controller. The wait uses EXPECT because ASSERT cannot stand
        // in a function that returns a value.
        auto &c = platform::Locator::instance().findOrPut<BulkImportController>(
            [] { return std::make_unique<BulkImportController>(); }, platform::Lifetime::Permanent);
        EXPECT_TRUE(waitUntil([&] { return !c.isLoadingUsers() && !c.isLoadingConfigs(); }));
        return c;
    }

    // Rows as a picked file would give them.
    void giveFile(BulkImportController &c, const QList<QStringList> &rows, const QString &name = QStringLiteral("people.csv"))
    {
        platform::PickedFile file;
        file.name = name;
        // The rows are handed over already parsed, so the bytes need not match them.
        file.bytes = "x";
        c.takeParsedFile(file, rows);
    }
};
