// ContactExportHelper: the download address, the messages, the file name and
// the save through the save-as plug-in.

#include "tests/app/contacts/contacts_fixture.h"

#include "app/contacts/contact_export_helper.h"
#include "app/core/export_file.h"
#include "tests/support/fake_file_selection.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Runs the contact export from the request to the saved file. The helper first checks the count,
// then says that it is preparing, downloads the workbook, asks for a place through a fake save
// dialog and writes the bytes there. The tests read the recorded query, the dialog requests and
// the full list of messages, which also shows at which step an export stopped. The file name is
// checked apart from this with a fixed time.
class ContactExportTest : public OnWorkbookDownload<ContactsTest>
{
protected:
    ContactExportTest() : OnWorkbookDownload(u"/contacts/download/"_s) {}
};

TEST_F(ContactExportTest, NothingToExportAsksForNothing)
{
    // The last argument is the number of contacts. Zero ends the export before the "Preparing"
    // message and before a request.
    runTask(ContactExportHelper::exportAllData(nullptr, {}, {}, u"my"_s, 0));
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{u"No contacts to export."_s});
}

TEST_F(ContactExportTest, SavesAtomicallyUnderTheRealName)
{
    const QString path = dir.filePath(u"picked name.xlsx"_s);
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The file picked already exists. If the save wrote over it without replacing it, the old
        // bytes would show in the comparison below.
        old.write("an older, longer file that must be replaced whole");
    }
    files->chosen = path;
    runTask(ContactExportHelper::exportPageWise(nullptr, u"&title=cto"_s, u"&search=north"_s, u"my"_s, 42));
    // Both extra parts start with "&" and are appended as given, the search ahead of the filters
    // although it is passed after them. The count 42 travels along as total_count.
    EXPECT_EQ(backend.lastRequest().rawQuery,
              u"file_format=excel&download_type=page&section=my&total_count=42&search=north&title=cto"_s);
    ASSERT_EQ(files->asked.size(), 1);
    EXPECT_EQ(files->asked[0].dialogTitle, u"Save contacts Excel"_s);
    // The suggested name holds the current time, so it is matched by shape: eight digits for the
    // date, six for the time.
    EXPECT_TRUE(QRegularExpression(u"^contacts_page_\\d{8}_\\d{6}\\.xlsx$"_s).match(files->asked[0].suggestedName).hasMatch());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), workbook);
    // The message names the file the user picked, not the suggested one.
    EXPECT_EQ(messages.texts(), (QStringList{u"Preparing export\u2026"_s, u"Saved picked name.xlsx"_s}));

    messages.clear();
    files->chosen.reset(); // cancelled: nothing more is said
    runTask(ContactExportHelper::exportAllData(nullptr, {}, {}, u"all"_s, 3));
    // A full export is told from a page export by leaving this parameter out.
    EXPECT_FALSE(backend.lastRequest().rawQuery.contains(u"download_type"_s));
    EXPECT_EQ(messages.texts(), QStringList{u"Preparing export\u2026"_s});
}

TEST_F(ContactExportTest, FailureMessages)
{
    // The server's text is used if the answer has one, otherwise the status is named. The last row
    // is a success with no bytes, which is still reported as a failure and not saved.
    const struct {
        Answer answer;
        QString message;
    } cases[] = {
        {Answer::json(QJsonObject{{u"error"_s, u"Too many rows"_s}}, 400), u"Too many rows"_s},
        {Answer::raw("<html>", "text/html", 400), u"Export failed (400)."_s},
        {Answer::json(QJsonObject{}, 500), u"Export failed (500)."_s},
        {Answer::raw({}, "application/octet-stream"), u"Server returned an empty file."_s},
    };
    for (const auto &c : cases) {
        // The whole message list is compared in each round, so the texts of the round before must
        // go.
        messages.clear();
        backend.answer("GET", u"/contacts/download/"_s, c.answer);
        runTask(ContactExportHelper::exportAllData(nullptr, {}, {}, u"all"_s, 3));
        EXPECT_EQ(messages.texts(), (QStringList{u"Preparing export\u2026"_s, c.message}));
    }
    // The dialog comes after a good download, so a failed export does not ask the user for a
    // place.
    EXPECT_TRUE(files->asked.isEmpty());
}

TEST(ContactExportName, SameSecondSameName)
{
    // Month, day, hour, minute and second are padded to two digits: 9:08:07 becomes 090807.
    const QDateTime at(QDate(2024, 5, 1), QTime(9, 8, 7));
    EXPECT_EQ(exportFileName(u"contacts_all"_s, at, u"xlsx"_s), u"contacts_all_20240501_090807.xlsx"_s);
    // The name goes down to seconds. Half a second later is still the same second here, so the
    // name does not change.
    EXPECT_EQ(exportFileName(u"contacts_all"_s, at.addMSecs(500), u"xlsx"_s),
              exportFileName(u"contacts_all"_s, at, u"xlsx"_s));
}

} // namespace
