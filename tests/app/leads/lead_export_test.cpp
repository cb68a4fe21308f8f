// LeadExportHelper: the download address, the 10,000 limit, the error
// messages and the save through the save-as plug-in.

#include "tests/app/leads/leads_fixture.h"

#include "app/core/export_file.h"
#include "app/leads/lead_export_helper.h"
#include "tests/support/fake_file_selection.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Drives the export against the loopback backend and reads the result from three places: the
// download requests, the messages shown and the file dialog's fake. The address given to the base
// is the one the two helpers below filter on, so they must change together.
class LeadExportTest : public OnWorkbookDownload<LeadsTest>
{
protected:
    LeadExportTest() : OnWorkbookDownload(u"/records/download/"_s) {}

    qsizetype downloads() const { return backend.requestsTo("GET", u"/records/download/"_s).size(); }
    // Needs at least one recorded download, since last() may not be called on an empty list.
    QString lastQuery() const { return backend.requestsTo("GET", u"/records/download/"_s).last().rawQuery; }
};

TEST_F(LeadExportTest, TheAllDataLimit)
{
    LeadsController &leads = startLeads();
    // One record above the limit. The export stops after the "Preparing" message and before any
    // request, which is why the count stays 0 and two texts are expected.
    leads.totalCount.set(10001);
    runTask(LeadExportHelper::exportXlsxAllData(nullptr));
    EXPECT_EQ(downloads(), 0);
    EXPECT_EQ(messages.texts(), (QStringList{u"Preparing Excel export\u2026"_s,
                                             u"Export is limited to 10,000 records. Please apply filters to narrow "
                                             u"down the results (current: 10001)."_s}));
    EXPECT_EQ(messages.messages().last().kind, MessageKind::Warning);

    // Exactly 10,000 is still allowed: the limit is inclusive.
    leads.totalCount.set(10000);
    runTask(LeadExportHelper::exportXlsxAllData(nullptr));
    EXPECT_EQ(downloads(), 1);
    EXPECT_EQ(lastQuery(), u"from_source=leads"_s);

    // The limit holds for the all-data export alone; a single page is requested even with 50,000
    // records in total.
    leads.totalCount.set(50000);
    runTask(LeadExportHelper::exportXlsxPageWise(nullptr, 3));
    EXPECT_EQ(lastQuery(), u"from_source=leads&page=3"_s);
}

TEST_F(LeadExportTest, SearchAndFiltersOfTheTable)
{
    LeadsController &leads = startLeads();
    // A search of spaces counts as no search, so the parameter is left out.
    leads.searchText.set(u"   "_s);
    runTask(LeadExportHelper::exportXlsxAllData(nullptr));
    EXPECT_EQ(lastQuery(), u"from_source=leads"_s);

    leads.filters.selectedLeadStage.set(u"LOST"_s);
    runTask(leads.applyLeadFilters());
    // Set after the filters were applied, yet it appears in the address, so the export reads the
    // search text itself. The outer spaces go and the inner one is encoded: " ann b " becomes
    // ann%20b.
    leads.searchText.set(u" ann b "_s);
    runTask(LeadExportHelper::exportXlsxPageWise(nullptr, 2));
    EXPECT_EQ(lastQuery(),
              u"from_source=leads&page=2&search=ann%20b&lead_stage=LOST&ordering=-createdAt&all=false&is_master=false"_s);
}

TEST_F(LeadExportTest, WithoutLeadsControllerOnlyTheResource)
{
    runTask(LeadExportHelper::exportXlsxPageWise(nullptr, 1));
    EXPECT_EQ(lastQuery(), u"from_source=leads&page=1"_s);
}

TEST_F(LeadExportTest, FailedAnswers)
{
    struct Case {
        Answer answer;
        QString message;
    };
    // An error text from the server is shown for status 400 only. A null error, a body that is not
    // JSON, or a 500 with a text gives the general message with the status, and a successful
    // answer without bytes is a failure too.
    const QList<Case> cases{
        {Answer::json(QJsonObject{{u"error"_s, u"Too many columns"_s}}, 400), u"Too many columns"_s},
        {Answer::json(QJsonObject{{u"error"_s, QJsonValue()}}, 400), u"Export failed (400)."_s},
        {Answer::raw("nope", "text/plain", 400), u"Export failed (400)."_s},
        {Answer::json(QJsonObject{{u"error"_s, u"x"_s}}, 500), u"Export failed (500)."_s},
        {Answer::raw({}, "application/octet-stream"), u"Server returned an empty file."_s},
    };
    for (const Case &c : cases) {
        backend.answer("GET", u"/records/download/"_s, c.answer);
        messages.clear();
        runTask(LeadExportHelper::exportXlsxPageWise(nullptr, 1));
        EXPECT_EQ(messages.texts().last(), c.message);
        EXPECT_EQ(messages.messages().last().kind, MessageKind::Failed);
    }
    // None of the failed answers got as far as asking where to save.
    EXPECT_TRUE(files->asked.isEmpty());

    // A refused connection has no status to name, so it has a message of its own. This comes last
    // because the base address stays changed.
    EnvSettings::setBaseUrl(u"http://127.0.0.1:1"_s);
    runTask(LeadExportHelper::exportXlsxPageWise(nullptr, 1));
    EXPECT_EQ(messages.texts().last(), u"Could not download the lead export."_s);
}

TEST_F(LeadExportTest, SavesTheBytesAndNamesTheRealFile)
{
    const QString path = dir.filePath(u"my leads.xlsx"_s);
    {
        // Longer than nothing and written first, so that bytes left over from an old file would
        // show in the comparison with the workbook. The block closes the file before the export
        // writes to it.
        QFile existing(path);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("an older and longer file that must go");
    }
    files->chosen = path;
    runTask(LeadExportHelper::exportXlsxAllData(nullptr));

    ASSERT_EQ(files->asked.size(), 1);
    // The clock decides the name here, so only its form is checked; the exact digits have their
    // own test below.
    EXPECT_TRUE(QRegularExpression(u"^leads_all_\\d{8}_\\d{6}\\.xlsx$"_s).match(files->asked[0].suggestedName).hasMatch());
    EXPECT_EQ(files->asked[0].dialogTitle, u"Save leads Excel"_s);
    EXPECT_EQ(files->asked[0].acceptedTypes.first().extensions, QStringList{u"xlsx"_s});
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), workbook);
    // The message names the file the user chose, not the suggested name.
    EXPECT_EQ(messages.texts().last(), u"Saved my leads.xlsx"_s);
    EXPECT_EQ(messages.messages().last().kind, MessageKind::Success);
}

TEST_F(LeadExportTest, CancelAndUnwritablePaths)
{
    // A cancelled dialog is no failure: nothing follows the "Preparing" message.
    files->chosen = std::nullopt;
    runTask(LeadExportHelper::exportXlsxPageWise(nullptr, 1));
    EXPECT_EQ(messages.texts(), QStringList{u"Preparing Excel export\u2026"_s});

    // The parent folders do not exist and are not created, so the write fails.
    files->chosen = dir.filePath(u"missing/folder/x.xlsx"_s);
    runTask(LeadExportHelper::exportXlsxPageWise(nullptr, 1));
    EXPECT_EQ(messages.texts().last(), u"Could not save the Excel file."_s);
}

TEST(LeadExportNameTest, PrefixAndLocalTime)
{
    // Single digits are padded: month 1 becomes 01 and second 2 becomes 02.
    EXPECT_EQ(exportFileName(u"leads_page"_s, QDateTime(QDate(2024, 1, 31), QTime(15, 45, 2)), u"xlsx"_s),
              u"leads_page_20240131_154502.xlsx"_s);
}

} // namespace
