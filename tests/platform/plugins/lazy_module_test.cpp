/*
 * Checks how LazyModule resolves an entry by module and symbol name: a failure returns null and
 * names the missing library or entry, while a real entry still resolves. The tests need the
 * spreadsheet library in the module folder.
 */
#include "platform/plugins/lazy_module.h"
#include "platform/xlsx/xlsx_on_demand.h"

#include <gtest/gtest.h>

namespace {

TEST(LazyModuleTest, MissingModulesAndEntriesSayWhich)
{
    QString failure;
    EXPECT_EQ(platform::LazyModule::resolveAddress(u"no_such_module", "entry", &failure), nullptr);
    EXPECT_TRUE(failure.contains(QStringLiteral("no_such_module.so"))) << failure.toStdString();

    // Cleared so that the next check cannot pass on text left by the first failure.
    failure.clear();
    EXPECT_EQ(platform::LazyModule::resolveAddress(u"spreadsheet", "no_such_entry", &failure), nullptr);
    EXPECT_TRUE(failure.contains(QStringLiteral("no_such_entry"))) << failure.toStdString();

    // The module itself still serves its real entry, loaded once.
    EXPECT_NE(platform::LazyModule::resolveAddress(u"spreadsheet", platform::xlsx::kReadFirstSheetEntry, nullptr),
              nullptr);
    // Bytes that are no workbook come back as a result with an error message, not as an exception.
    const platform::xlsx::XlsxResult unreadable = platform::xlsx::readFirstSheetOnDemand("not a workbook");
    EXPECT_FALSE(unreadable.ok);
    EXPECT_FALSE(unreadable.error.isEmpty());
}

TEST(LazyModuleTest, AnUnreadableFolderFailsWithTheReason)
{
    // The folder is static state shared with other tests, so it is put back at the end; the EXPECT
    // checks in between do not return early.
    const QString kept = platform::LazyModule::directory();
    platform::LazyModule::setDirectory(QStringLiteral("/nonexistent-folder"));
    QString failure;
    EXPECT_EQ(platform::LazyModule::resolveAddress(u"academy_server", "rivevad_academy_http_listen", &failure),
              nullptr);
    EXPECT_TRUE(failure.startsWith(QStringLiteral("The library academy_server.so cannot be loaded")))
        << failure.toStdString();
    platform::LazyModule::setDirectory(kept);
}

} // namespace
