// The workspace's CSV import: the contacts a file gives under its mapping,
// sent through the workspace controller, and how the answer is judged.

#include "tests/app/pelmora/pelmora_fixture.h"

#include "app/pelmora/controllers/pelmora_v2_csv_import_controller.h"

using loopback::Answer;
using namespace Qt::StringLiterals;

namespace {

class PelmoraCsvImportTest : public PelmoraTest
{
protected:
    static inline const QString kImport = u"/outreach/emails/import-contacts/"_s;
};

} // namespace

TEST_F(PelmoraCsvImportTest, RowsBecomeContactsThroughTheWorkspace)
{
    started();
    PelmoraV2CsvImportController import;
    import.takeFile(u"people.csv"_s, {{u"Name"_s, u"Mail"_s, u"Work mail"_s, u"Notes"_s},
                                      {u"Ann"_s, u"ann@home.com"_s, u"ann@work.com"_s, u"x"_s},
                                      {u"Bo"_s},
                                      {},
                                      {u""_s, u""_s}});
    import.setColumnAttribute(0, u"Name"_s);
    import.setColumnAttribute(1, u"Email"_s);
    import.setColumnAttribute(2, u"Email"_s);
    import.setColumnAttribute(3, u"Skip this column"_s);
    ASSERT_TRUE(import.canSend());

    backend.answer("POST", kImport, Answer::json(QJsonObject{{u"people"_s, 3}, {u"errors"_s, QJsonArray{}}}, 201));
    EXPECT_TRUE(runTask(import.submitImport()));
    // The later e-mail column wins; a short row sends what it has; a row
    // without any mapped cell is left out; empty cells stay empty texts.
    const QJsonArray sent = backend.lastRequest().jsonObject().value(u"contacts"_s).toArray();
    EXPECT_EQ(sent, (QJsonArray{QJsonObject{{u"name"_s, u"Ann"_s}, {u"email"_s, u"ann@work.com"_s}},
                                QJsonObject{{u"name"_s, u"Bo"_s}},
                                QJsonObject{{u"name"_s, u""_s}, {u"email"_s, u""_s}}}));

    backend.answer("POST", kImport,
                   Answer::json(QJsonObject{{u"errors"_s, QJsonArray{QJsonObject{{u"index"_s, 1}}}}}, 201));
    EXPECT_FALSE(runTask(import.submitImport()));
    EXPECT_EQ(import.error(), u"Import failed"_s);
    backend.answer("POST", kImport, Answer::detail(400, u"bad"_s));
    EXPECT_FALSE(runTask(import.submitImport()));
    EXPECT_EQ(import.error(), u"Import failed"_s);
}

TEST_F(PelmoraCsvImportTest, WithoutAWorkspaceNothingIsSent)
{
    PelmoraV2CsvImportController import;
    import.takeFile(u"people.csv"_s, {{u"Name"_s}, {u"Ann"_s}});
    import.setColumnAttribute(0, u"Name"_s);
    EXPECT_FALSE(import.canSend());
    EXPECT_FALSE(runTask(import.submitImport()));
    EXPECT_EQ(backend.countOf("POST", kImport), 0);
    EXPECT_FALSE(import.error().isEmpty());
}
