/*
 * Drives the bulk import controller against a loopback HTTP backend and checks what it sends and
 * what it tells the user. The rows come from three routes: handed over directly, picked through a
 * fake file picker, or fetched as a sheet. A test then maps columns, submits, and reads the
 * recorded request back part by part. The suite names are aliases of one fixture, which supplies
 * the backend, the plugin registry and the controller. Backend answers for users or saved
 * configurations are set before the controller is first obtained, because those lists are already
 * loaded when it is handed over.
 */
#include "tests/app/bulk_import/bulk_import_fixture.h"

#include "platform/csv/csv_reader.h"
#include "platform/plugins/file_picking_plugin.h"
#include "tests/platform/xlsx/xlsx_fixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the file dialog. A test keeps its own shared pointer after registering it, so it
// can change the next pick while the controller goes on using the same object.
class FakePicker final : public platform::FilePickingPlugin
{
public:
    // Not cleared by a pick: a second pick without a new value returns the same files again.
    QList<platform::PickedFile> next;
    platform::PickFilesOptions lastOptions;
    // Records the options, then finishes at once with a copy of next, so a pick never waits for a
    // user.
    QCoro::Task<QList<platform::PickedFile>> pickFiles(platform::PickFilesOptions options) override
    {
        lastOptions = options;
        co_return next;
    }
    QCoro::Task<std::optional<QString>> saveFile(platform::SaveFileOptions) override { co_return std::nullopt; }
};

// Gives the data of the first part with that name. The "<missing>" text keeps an absent part apart
// from one sent empty, so a failed comparison shows which of the two happened.
QByteArray partData(const loopback::RecordedRequest &request, const QString &name)
{
    for (const auto &part : request.parts) {
        if (part.name == name)
            return part.data;
    }
    return "<missing>";
}

// Names come out in the order they were sent, with repeats kept, so comparing the list checks
// order as well as presence.
QStringList partNames(const loopback::RecordedRequest &request)
{
    QStringList names;
    for (const auto &part : request.parts)
        names.append(part.name);
    return names;
}

using BulkImportUploadTest = BulkImportTest;

TEST_F(BulkImportUploadTest, SendsTheKeptColumnsAsCsvWithCompactJsonPartsInOrder)
{
    backend.answer("POST", QStringLiteral("/contacts/bulk_upload/"), loopback::Answer::json(QJsonObject(), 202));
    auto &c = controller();
    // The rows are uneven on purpose: a header of five cells, a row of five, one of two and one of
    // four. The short row later has to yield an empty Mobile cell instead of shifting or failing.
    giveFile(c, {{"First Name", "Skip", "Mid", "Mobile", "Last"},
                 {"Ada", "x", "y", "+44 1", "z"},
                 {"Lovelace, A", "x"},
                 {" padded", "", "", "say \"hi\""}},
             QStringLiteral("people.XLSX"));
    // Columns 2 and 4 are never given an attribute and column 1 is skipped outright. Both kinds
    // must stay out of the mapping and the file, leaving columns 0 and 3.
    c.setColumnAttribute(0, QStringLiteral("First Name"));
    c.setColumnAttribute(1, QStringLiteral("Skip this column"));
    c.setColumnAttribute(3, QStringLiteral("Mobile Phone"));
    c.addTag(QStringLiteral("VIP"));
    // Chosen as 7 and then 3, so the assignees part shows whether the order of choosing survives;
    // sorted ids would read [3,7].
    c.toggleMember(7);
    c.toggleMember(3);

    ASSERT_TRUE(runTask(c.submitImport(ImportContactType::file)));

    const auto request = backend.requestsTo("POST", QStringLiteral("/contacts/bulk_upload/")).value(0);
    EXPECT_EQ(partNames(request), (QStringList{"assignment_config", "product_tags", "mapping", "file"}));
    // Compared byte for byte, so key order and spacing count. A QJsonObject writes its keys
    // sorted, which would put assignees before enabled; this order has to be kept deliberately.
    EXPECT_EQ(partData(request, "assignment_config"),
              QByteArray(R"({"enabled":true,"method":"ROUND_ROBIN","assignees":[7,3]})"));
    EXPECT_EQ(partData(request, "product_tags"), QByteArray(R"(["VIP"])"));
    // Keys are the file's header names, not the labels shown to the user. The phone column was
    // given no country code and goes out with "91", while a column that is no phone carries an
    // explicit null.
    EXPECT_EQ(partData(request, "mapping"),
              QByteArray(R"({"First Name":{"attribute":"name","countryCode":null},)"
                         R"("Mobile":{"attribute":"mobile_phone","countryCode":"91"}})"));
    // Rows are joined by CRLF with none after the last. "Lovelace, A" is quoted for its comma and
    // followed by an empty Mobile cell, " padded" is quoted for its leading space, and the quotes
    // around hi are doubled inside a quoted cell.
    EXPECT_EQ(partData(request, "file"),
              QByteArray("First Name,Mobile\r\nAda,+44 1\r\n\"Lovelace, A\",\r\n\" padded\",\"say \"\"hi\"\"\""));
    // The picked workbook goes up as CSV text, so its name has to change with it.
    EXPECT_EQ(request.parts.last().filename, QStringLiteral("people.csv"));
    EXPECT_EQ(request.header("Authorization"), QByteArray("Bearer access-1"));
    EXPECT_FALSE(c.isUploading());
}

TEST_F(BulkImportUploadTest, RepeatedHeadersStayApart)
{
    backend.answer("POST", QStringLiteral("/records/bulk_upload/"), loopback::Answer::json(QJsonObject(), 200));
    auto &c = controller();
    // The entity picks the endpoint: leads post to /records/, while the test above, which sets
    // none, posts to /contacts/.
    c.setImportEntity(BulkImportEntity::lead);
    giveFile(c, {{"Name", "Phone", "Phone"}, {"Ada", "1", "2"}});
    c.setColumnAttribute(0, QStringLiteral("First Name"));
    c.setColumnAttribute(1, QStringLiteral("Mobile Phone"));
    c.setColumnAttribute(2, QStringLiteral("Home Phone"));
    // The second "Phone" is renamed. The mapping is a JSON object keyed by header, so two equal
    // names would leave one entry and lose the other column's attribute.
    EXPECT_EQ(c.headerNames(), (QStringList{"Name", "Phone", "Phone (2)"}));

    ASSERT_TRUE(runTask(c.submitImport(ImportContactType::file)));
    const auto request = backend.requestsTo("POST", QStringLiteral("/records/bulk_upload/")).value(0);
    const QJsonObject mapping = QJsonDocument::fromJson(partData(request, "mapping")).object();
    EXPECT_EQ(mapping.value("Phone").toObject().value("attribute"), QStringLiteral("mobile_phone"));
    EXPECT_EQ(mapping.value("Phone (2)").toObject().value("attribute"), QStringLiteral("home_phone"));
    // The file's header line must carry the same renamed header as the mapping, or the two could
    // not be matched up.
    EXPECT_TRUE(partData(request, "file").startsWith("Name,Phone,Phone (2)\r\n"));
}

TEST_F(BulkImportUploadTest, StatusesAndRefusals)
{
    // One server answer and what the controller must make of it.
    struct Case
    {
        int status;
        QJsonObject body;
        bool ok;
        // Empty for a success, so the loop also checks that an accepted upload leaves no error
        // text.
        QString error;
    };
    // A "message" in the body is shown to the user as it stands. A body without one, even with a
    // "detail" as in the 401 case, falls back to the status number.
    const QList<Case> cases{{200, {}, true, {}},
                            {201, {}, true, {}},
                            {202, {}, true, {}},
                            {500, {}, false, "Upload failed (500)"},
                            {400, {{"message", "Column Email is required"}}, false, "Column Email is required"},
                            {401, {{"detail", "expired"}}, false, "Upload failed (401)"}};
    auto &c = controller();
    c.setImportEntity(BulkImportEntity::company);
    giveFile(c, {{"Name"}, {"Ada"}});
    c.setColumnAttribute(0, QStringLiteral("First Name"));
    for (const Case &k : cases) {
        // The same path is answered anew on each pass, so the latest answer has to win. The rows
        // and mapping from before the loop are reused, which also shows that a failed upload can
        // be submitted again.
        backend.answer("POST", QStringLiteral("/companies/bulk_upload/"), loopback::Answer::json(k.body, k.status));
        EXPECT_EQ(runTask(c.submitImport(ImportContactType::file)), k.ok) << k.status;
        EXPECT_EQ(c.uploadError(), k.error) << k.status;
    }
    // These refusals are decided without any server answer set up for them. File rows are still
    // loaded here, yet the sheet import refuses them because no sheet link or tab goes with them.
    EXPECT_FALSE(runTask(c.submitImport(ImportContactType::google)));
    EXPECT_EQ(c.uploadError(), QStringLiteral("Google Contacts import coming soon"));
    EXPECT_FALSE(runTask(c.submitImport(ImportContactType::sheet)));
    EXPECT_EQ(c.uploadError(), QStringLiteral("No Google Sheet URL, tab selected, or rows parsed."));
    // The reset drops the file, so the very call that succeeded in the loop is now refused.
    c.resetImport();
    EXPECT_FALSE(runTask(c.submitImport(ImportContactType::file)));
    EXPECT_EQ(c.uploadError(), QStringLiteral("No file selected or parsed."));
}

// Only the ending counts, in any case: "leads.XLSX" turns into "leads.csv", while "xlsx.notes.txt"
// has the word at the front and is left alone.
TEST(BulkImportFileNameTest, SpreadsheetExtensionsBecomeCsvInAnyCase)
{
    EXPECT_EQ(BulkImportController::uploadFileName("leads.xls"), QStringLiteral("leads.csv"));
    EXPECT_EQ(BulkImportController::uploadFileName("leads.XLSX"), QStringLiteral("leads.csv"));
    EXPECT_EQ(BulkImportController::uploadFileName("leads.csv"), QStringLiteral("leads.csv"));
    EXPECT_EQ(BulkImportController::uploadFileName("xlsx.notes.txt"), QStringLiteral("xlsx.notes.txt"));
}

using BulkImportMappingTest = BulkImportTest;

TEST_F(BulkImportMappingTest, PhoneCodesAndTheNameRule)
{
    auto &c = controller();
    // Pins the size of the list, so an attribute added or removed has to be matched here.
    EXPECT_EQ(c.attributeOptions().size(), 36);
    c.setColumnAttribute(0, QStringLiteral("Mobile Phone"));
    // Choosing a phone attribute fills in a code when the column has none yet.
    EXPECT_EQ(c.columnMapping().value(0).countryCode, QStringLiteral("91"));
    c.setColumnCountryCode(0, QStringLiteral("44"));
    // Going from one phone attribute to another keeps the code the user chose, 44, instead of
    // putting the default back. Going on to City clears it, since a code means nothing there.
    c.setColumnAttribute(0, QStringLiteral("Home Phone"));
    EXPECT_EQ(c.columnMapping().value(0).countryCode, QStringLiteral("44"));
    c.setColumnAttribute(0, QStringLiteral("City"));
    EXPECT_EQ(c.columnMapping().value(0).countryCode, std::nullopt);
    // Column 4 has no attribute yet. Giving it a code must not make it count as mapped, so it
    // still reads as "ignore".
    c.setColumnCountryCode(4, QStringLiteral("1"));
    EXPECT_EQ(c.columnMapping().value(4).attribute, QStringLiteral("ignore"));

    // City and an ignored column are all there is, so no name is mapped. The failed validation is
    // also what switches the mapping errors on.
    EXPECT_FALSE(c.triggerMappingValidation());
    EXPECT_TRUE(c.showMappingErrors());
    c.setColumnAttribute(1, QStringLiteral("Email"));
    c.setColumnAttribute(2, QStringLiteral("Do not import"));
    EXPECT_FALSE(c.isNameMapped());
    // Last Name alone satisfies the name rule; First Name is not required.
    c.chooseColumnAttribute(3, QStringLiteral("Last Name"));
    EXPECT_TRUE(c.isNameMapped());
    // Skipping removes the entry altogether, so the column is absent from the mapping and the name
    // rule fails again.
    c.chooseColumnAttribute(3, QStringLiteral("Skip this column"));
    EXPECT_FALSE(c.columnMapping().contains(3));
}

TEST_F(BulkImportMappingTest, PickingAFileParsesItAndAnEmptyOneKeepsTheOldRows)
{
    auto picker = std::make_shared<FakePicker>();
    registry.registerPlugin<platform::FilePickingPlugin>(picker);
    auto &c = controller();
    // The content is handed over as bytes with no path. The name has a capital extension and the
    // cells are split by semicolons, so neither may depend on the usual form.
    picker->next = {{.name = "a.CSV", .path = {}, .size = 9, .bytes = "n;e\nA;a@x"}};
    runTask(c.pickAndParseFile());
    EXPECT_EQ(picker->lastOptions.allowedExtensions, (QStringList{"csv", "xlsx"}));
    EXPECT_EQ(c.parsedRows().toLists(), (QList<QStringList>{{"n", "e"}, {"A", "a@x"}}));
    EXPECT_EQ(c.selectedFileName(), QStringLiteral("a.CSV"));
    c.setColumnAttribute(0, QStringLiteral("First Name"));

    // Three bytes that hold nothing but empty cells count as an empty file. The earlier name and
    // mapping must then stay, since the earlier rows do.
    picker->next = {{.name = "empty.csv", .path = {}, .size = 3, .bytes = ",,\n"}};
    runTask(c.pickAndParseFile());
    EXPECT_EQ(c.selectedFileName(), QStringLiteral("a.CSV"));
    EXPECT_FALSE(c.columnMapping().isEmpty());

    // A workbook read from its path: only the first sheet.
    QTemporaryDir dir;
    // This time the bytes are left empty and a path is given, so the reader has to open the file
    // itself.
    QFile book(dir.filePath("b.xlsx"));
    ASSERT_TRUE(book.open(QIODevice::WriteOnly));
    book.write(makeXlsx({"<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Name</t></is></c></row>",
                         "<row r=\"1\"><c r=\"A1\"><v>9</v></c></row>"}));
    // Closing writes out what is still buffered, so the size taken below and the content read by
    // the import are complete.
    book.close();
    picker->next = {{.name = "b.xlsx", .path = book.fileName(), .size = book.size(), .bytes = {}}};
    runTask(c.pickAndParseFile());
    EXPECT_EQ(c.parsedRows().toLists(), (QList<QStringList>{{"Name"}}));
    // Column 0 was mapped to First Name for the earlier file. New rows drop that mapping, because
    // the same position may now hold something else.
    EXPECT_TRUE(c.columnMapping().isEmpty());
    EXPECT_FALSE(c.isParsingFile());
}

// Each file is the smallest that showed a reader fault, read the way an
// import reads a picked file: the rows and cells it gives, and what the user
// is told.
TEST_F(BulkImportMappingTest, PickedFilesReadWholeAndSayWhatWentWrong)
{
    auto picker = std::make_shared<FakePicker>();
    registry.registerPlugin<platform::FilePickingPlugin>(picker);
    auto &c = controller();
    // Puts the little-endian byte order mark in front of the string's 16-bit units. size() counts
    // units, hence twice that many bytes.
    const auto utf16le = [](const QString &text) {
        QByteArray bytes("\xFF\xFE");
        bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        return bytes;
    };
    struct Case
    {
        const char *what;
        QString name;
        QByteArray bytes;
        QList<QStringList> rows; // empty: the rows before stay
        // Empty when there is nothing to tell. Rows and a notice can come together, as for the
        // quote that is never closed.
        QString notice;
    };
    // Text after a closing quote joins its cell: "Acme" Inc reads as Acme Inc. An open quote takes
    // in the rest of the file, line breaks included. In the semicolon case each data line has
    // three semicolons and one comma, yet the comma splits, as in the header. In the Windows-1252
    // case 0xEB starts a UTF-8 sequence that the following space breaks, so the bytes cannot be
    // UTF-8. The cases share one controller, so their order matters where rows are to stay.
    const QList<Case> cases{
        {"stray quote", "a.csv", "id,name,company,city\n1,Ann,\"Acme\" Inc,Paris\n2,Bob,B,Lyon\n",
         {{"id", "name", "company", "city"}, {"1", "Ann", "Acme Inc", "Paris"}, {"2", "Bob", "B", "Lyon"}}, {}},
        {"quote never closed", "b.csv", "a,b\n1,x\n2,\"open\n3,y\n",
         {{"a", "b"}, {"1", "x"}, {"2", "open\n3,y\n"}}, platform::csv::openQuoteMessage(3, 3)},
        {"semicolon lists in a comma file", "c.csv", "Name,Tags\nAnn,vip;eu;2024;q3\nBob,a;b;c;d\n",
         {{"Name", "Tags"}, {"Ann", "vip;eu;2024;q3"}, {"Bob", "a;b;c;d"}}, {}},
        {"UTF-16 with a mark", "d.csv", utf16le(u"Name\tCity\r\nZo\u00EB\tK\u00F6ln\r\n"_s),
         {{"Name", "City"}, {u"Zo\u00EB"_s, u"K\u00F6ln"_s}}, {}},
        {"Windows-1252", "e.csv", "Name\nZo\xEB \x80\n", {{"Name"}, {u"Zo\u00EB \u20AC"_s}}, {}},
        {"far-corner workbook", "f.xlsx",
         makeXlsx({"<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Name</t></is></c></row>"
                   "<row r=\"4\"><c r=\"A4\"><v>1</v></c><c r=\"XFD4\"><v>2</v></c></row>"}),
         {}, {}},
        {"reference past the last row", "g.xlsx", makeXlsx({"<row r=\"1048577\"><c r=\"A1048577\"/></row>"}), {},
         u"The sheet's row 1048577 lies past the last row a sheet can have (1048576)"_s},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Taken before the pick, as the expected result for a case that must leave the rows alone.
        const QList<QStringList> before = c.parsedRows().toLists();
        picker->next = {{.name = k.name, .path = {}, .size = k.bytes.size(), .bytes = k.bytes}};
        runTask(c.pickAndParseFile());
        EXPECT_EQ(c.parseNotice(), k.notice);
        // Checked cell by cell, since its empty rows entry would otherwise mean that the earlier
        // rows stay, and a full list would be 16,384 cells wide.
        if (QString(k.name).endsWith(u"f.xlsx")) {
            const platform::csv::Table &rows = c.parsedRows();
            // The sheet holds rows 1 and 4 only. Rows 2 and 3 still count, so row 4 sits at index
            // 3 and positions match the workbook.
            ASSERT_EQ(rows.size(), 4);
            EXPECT_EQ(rows.at(0), QStringList{"Name"});
            EXPECT_EQ(rows.width(1), 0); // a missing row has no cells and costs none
            EXPECT_EQ(rows.width(3), 16'384);
            // XFD is the 16,384th column, so its cell has index 16,383. The gap between it and A4
            // reads as empty cells.
            EXPECT_EQ(rows.cell(3, 16'383), u"2");
            EXPECT_TRUE(rows.cell(3, 5).isEmpty());
        } else {
            EXPECT_EQ(c.parsedRows().toLists(), k.rows.isEmpty() ? before : k.rows);
        }
    }
}

// A plain TEST, as the loader is static and needs neither controller nor backend. The file is one
// byte over the limit: 1,073,741,824 + 1.
TEST(CsvFileMixinTest, RefusesAFileOverOneGigabyteUnread)
{
    QTemporaryDir dir;
    QFile huge(dir.filePath("huge.csv"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize((qint64(1) << 30) + 1)); // sparse: nothing is written
    huge.close();
    platform::PickedFile file{.name = "huge.csv", .path = huge.fileName(), .size = huge.size(), .bytes = {}};
    try {
        (void)CsvFileMixin::loadPickedFile(file);
        // Reached when the loader returns instead of throwing. An exception of a type not derived
        // from std::runtime_error would also fail the test, as the handler does not catch it.
        FAIL() << "a huge file was read";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "File is too large");
    }
}

using BulkImportPeopleTest = BulkImportTest;

TEST_F(BulkImportPeopleTest, UsersFollowEveryPageAndTagsComeFromTheCatalogue)
{
    QJsonArray first;
    // Twenty users fill the first page, matching the page_size of 20 in the query below. The
    // spaces around the names must be trimmed away.
    for (int i = 1; i <= 20; ++i)
        first.append(QJsonObject{{"id", i}, {"name", QStringLiteral(" User %1 ").arg(i)}, {"email", "u@x"}});
    // "next" names another host, yet the second request still has to reach this backend: the link
    // is a sign that more follows, not an address to call. The second page has a user nested under
    // "user" and one whose null name gives way to business_name.
    backend.answerSequence("GET", QStringLiteral("/partners/get-all-partners/"),
                           {loopback::Answer::json(QJsonObject{{"results", first}, {"next", "http://elsewhere/p2"}}),
                            loopback::Answer::json(QJsonObject{
                                {"results", QJsonArray{QJsonObject{{"user", QJsonObject{{"id", 21}, {"name", "Last"}}}},
                                                       QJsonObject{{"id", 22}, {"name", QJsonValue()},
                                                                   {"business_name", "Biz"}}}},
                                {"next", QJsonValue()}})});
    auto &c = controller();
    ASSERT_EQ(c.assignableUsers.size(), 22);
    EXPECT_EQ(c.assignableUsers.at(0).name, QStringLiteral("User 1"));
    EXPECT_EQ(c.assignableUsers.at(20).intId(), 21);
    EXPECT_EQ(c.assignableUsers.at(21).name, QStringLiteral("Biz"));
    const auto requests = backend.requestsTo("GET", QStringLiteral("/partners/get-all-partners/"));
    ASSERT_EQ(requests.size(), 2);
    // Compared raw, so the comma in user_group must go out unencoded. The page number is the
    // controller's own count, not taken from "next".
    EXPECT_EQ(requests.at(1).rawQuery, QStringLiteral("user_group=Sales,Sub-Admin&all=true&page=2&page_size=20"));

    backend.answer("POST", QStringLiteral("/tags/bulk-create/"),
                   loopback::Answer::json(QJsonArray{QJsonObject{{"id", 2}, {"tag_name", "New"}}}, 201));
    // Whether a tag has to be created depends on the catalogue, which the deals controller loads
    // by itself, so the test waits for it first.
    ASSERT_TRUE(waitUntil([] { return !platform::Locator::instance().find<DealsController>().allTags.isEmpty(); }));
    // Both names are trimmed. "vip" is found in the catalogue and "New" is not, which accounts for
    // the single POST counted below.
    EXPECT_TRUE(runTask(c.createAndAddTag(QStringLiteral("  vip "))).ok());
    EXPECT_TRUE(runTask(c.createAndAddTag(QStringLiteral(" New"))).ok());
    EXPECT_EQ(c.selectedTags.values(), (QList<QString>{"vip", "New"}));
    EXPECT_EQ(backend.countOf("POST", QStringLiteral("/tags/bulk-create/")), 1);
    c.toggleMember(7);
    // A second toggle takes the member out again and must leave no trace of the first.
    c.toggleMember(7);
    EXPECT_TRUE(c.assigneeIds.isEmpty());
}

// A tag is made only when a readable catalogue lacks it: an unreadable
// catalogue creates nothing, and a refused create is told, nothing chosen.
TEST_F(BulkImportPeopleTest, ACreatedTagNeedsTheCatalogueAndAFailedCreateIsTold)
{
    auto &c = controller();
    auto &deals = platform::Locator::instance().find<DealsController>();
    backend.answer("GET", QStringLiteral("/tags/autocomplete/"), loopback::Answer::detail(500, QStringLiteral("tags down")));
    (void)runTask(deals.fetchAllTags());
    // Nobody can tell whether "vip" exists while the catalogue is unread, and creating it could
    // make a duplicate. The reason the catalogue gave is passed on to the user.
    const ActionResult unread = runTask(c.createAndAddTag(QStringLiteral("vip")));
    EXPECT_FALSE(unread.ok());
    EXPECT_TRUE(unread.failure().contains(QStringLiteral("tags down")));
    EXPECT_EQ(backend.countOf("POST", QStringLiteral("/tags/bulk-create/")), 0);

    backend.answer("GET", QStringLiteral("/tags/autocomplete/"),
                   loopback::Answer::json(QJsonArray{QJsonObject{{"id", 1}, {"tag_name", "VIP"}}}));
    backend.answer("POST", QStringLiteral("/tags/bulk-create/"), loopback::Answer::detail(400, QStringLiteral("no more tags")));
    // The test does not reload the catalogue after its recovery, so the call itself has to get the
    // fresh one. " vip " then matches "VIP" once trimmed and with case ignored; a POST would have
    // been refused.
    EXPECT_TRUE(runTask(c.createAndAddTag(QStringLiteral(" vip "))).ok());
    EXPECT_EQ(backend.countOf("POST", QStringLiteral("/tags/bulk-create/")), 0);
    const ActionResult refused = runTask(c.createAndAddTag(QStringLiteral("Fresh")));
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.failure().contains(QStringLiteral("no more tags")));
    // The chosen tag keeps the spelling typed, not the catalogue's, and the refused "Fresh" is not
    // added.
    EXPECT_EQ(c.selectedTags.values(), (QList<QString>{"vip"}));
}

// A later page that fails leaves no users at all, not the first page's as the
// whole list, and says why; a load that reads every page mends it.
TEST_F(BulkImportPeopleTest, AFailedLaterPageLeavesNoPartialListOfUsers)
{
    QJsonArray first;
    for (int i = 1; i <= 20; ++i)
        first.append(QJsonObject{{"id", i}, {"name", QStringLiteral("User %1").arg(i)}});
    const auto firstPage = loopback::Answer::json(QJsonObject{{"results", first}, {"next", "http://elsewhere/p2"}});
    const auto lastPage = loopback::Answer::json(
        QJsonObject{{"results", QJsonArray{QJsonObject{{"id", 21}, {"name", "Last"}}}}, {"next", QJsonValue()}});
    // Two ways for page 2 to fail: an error status with a reason, and a reply that is not JSON.
    const struct {
        loopback::Answer secondPage;
        // Empty where no exact wording is expected; the test then asks just for some reason that
        // is not empty.
        QString reason;
    } cases[] = {
        {loopback::Answer::detail(500, QStringLiteral("users down")), QStringLiteral("users down")},
        {loopback::Answer::raw("<html>", "text/html"), {}},
    };
    for (const auto &failure : cases) {
        // Drops the controller of the pass before, so that the next one starts with no users and
        // loads from page 1. The answers have to be in place before it is obtained.
        platform::Locator::instance().remove<BulkImportController>();
        backend.answerSequence("GET", QStringLiteral("/partners/get-all-partners/"), {firstPage, failure.secondPage});
        auto &c = controller();
        EXPECT_TRUE(c.assignableUsers.isEmpty()) << failure.reason.toStdString();
        // Must be an ASSERT, since the lines below dereference the failure.
        ASSERT_TRUE(c.usersFailure());
        if (!failure.reason.isEmpty())
            EXPECT_EQ(*c.usersFailure(), failure.reason);
        else
            EXPECT_FALSE(c.usersFailure()->isEmpty());

        backend.answerSequence("GET", QStringLiteral("/partners/get-all-partners/"), {firstPage, lastPage});
        // Reloads on the same controller: 20 + 1 = 21 users, and the old failure is gone.
        runTask(c.fetchAssignableUsers());
        EXPECT_EQ(c.assignableUsers.size(), 21);
        EXPECT_FALSE(c.usersFailure());
    }
}

using BulkImportSheetTest = BulkImportTest;

TEST_F(BulkImportSheetTest, LinkTabsAndRowsWithTheNewestAnswerWinning)
{
    backend.answer("GET", QStringLiteral("/google/sheets/*"),
                   loopback::Answer::json(QJsonObject{{"sheets", QJsonArray{QJsonObject{{"title", "Q1 #West"}},
                                                                             QJsonObject{{"title", "Q2"}}}}}));
    backend.answer("GET", QStringLiteral("/google/sheet-data/*/*/"),
                   loopback::Answer::json(QJsonObject{{"values", QJsonArray{QJsonArray{"Name"}, QJsonArray{"Ada"}}}}));
    backend.answer("POST", QStringLiteral("/contacts/bulk_upload/"), loopback::Answer::json(QJsonObject(), 202));
    auto &c = controller();

    // The link has /d/ but no id after it, which counts as no link at all.
    c.extractGSheetId(QStringLiteral("https://docs.example/spreadsheets/d/"));
    EXPECT_EQ(c.sheetError(), QStringLiteral("Invalid Google Sheet URL \u2013 look for /d/ part"));

    const QString link = QStringLiteral("https://docs.example/spreadsheets/d/abc-DEF_123/edit#gid=0");
    c.sheetUrl.set(link);
    c.extractGSheetId(link);
    // The same link again, as when a field reports one edit twice. It must not send a second
    // request for the tabs, which the count below checks.
    c.extractGSheetId(link);
    // The test chooses no tab: the first one is selected and its rows are fetched without being
    // asked for.
    ASSERT_TRUE(waitUntil([&] { return !c.parsedRows.isEmpty(); }));
    EXPECT_EQ(c.sheetId(), QStringLiteral("abc-DEF_123"));
    EXPECT_EQ(backend.countOf("GET", QStringLiteral("/google/sheets/abc-DEF_123")), 1);
    EXPECT_EQ(c.selectedTab()->value("title"), QStringLiteral("Q1 #West"));
    // The tab title stays one path segment.
    const auto data = backend.requestsTo("GET", QStringLiteral("/google/sheet-data/abc-DEF_123/Q1 #West/"));
    EXPECT_EQ(data.size(), 1);

    // Another tab chosen: until its rows arrive nothing goes up under its name.
    c.selectedTab.set(c.sheetTabs.at(1));
    // A QCoro task starts running when called, so this request is out while the submit below is
    // tried. Awaiting it here would remove the overlap being tested.
    auto rows = c.fetchSheetData(c.sheetId(), QStringLiteral("Q2"));
    EXPECT_FALSE(runTask(c.submitImport(ImportContactType::sheet)));
    runTask(std::move(rows));
    c.setColumnAttribute(0, QStringLiteral("First Name"));
    ASSERT_TRUE(runTask(c.submitImport(ImportContactType::sheet)));
    const auto upload = backend.requestsTo("POST", QStringLiteral("/contacts/bulk_upload/")).value(0);
    // A sheet import puts its link and tab name ahead of the four parts that a file upload sends.
    EXPECT_EQ(partNames(upload),
              (QStringList{"sheet_url", "sheet_tab_name", "assignment_config", "product_tags", "mapping", "file"}));
    EXPECT_EQ(partData(upload, "sheet_tab_name"), QByteArray("Q2"));
    EXPECT_EQ(upload.parts.last().filename, QStringLiteral("Q2.csv"));
    // Rows of a sheet never go up as a file.
    EXPECT_FALSE(runTask(c.submitImport(ImportContactType::file)));
}

TEST_F(BulkImportSheetTest, ANewLinkWhoseTabsFailEndsTheEarlierLinksRowsLoad)
{
    backend.answer("GET", QStringLiteral("/google/sheets/first"),
                   loopback::Answer::json(QJsonObject{{"sheets", QJsonArray{QJsonObject{{"title", "Q1"}}}}}));
    // The delay keeps these rows on their way while the second link is entered. The row is wrapped
    // in a QJsonValue so that the braces build an array holding one row, not a copy of the row.
    backend.answer("GET", QStringLiteral("/google/sheet-data/first/Q1/"),
                   loopback::Answer::json(QJsonObject{{"values", QJsonArray{QJsonValue(QJsonArray{"Name"})}}})
                       .withDelay(std::chrono::milliseconds(300)));
    backend.answer("GET", QStringLiteral("/google/sheets/second"), loopback::Answer::detail(500, QStringLiteral("no")));
    auto &c = controller();
    c.extractGSheetId(QStringLiteral("https://docs.example/spreadsheets/d/first/edit"));
    // The request has arrived but its answer is held back, so the loading flag checked next is
    // sure to belong to the first link.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", QStringLiteral("/google/sheet-data/first/Q1/")) == 1; }));
    ASSERT_TRUE(c.isLoadingSheetData());

    c.extractGSheetId(QStringLiteral("https://docs.example/spreadsheets/d/second/edit"));
    ASSERT_TRUE(waitUntil([&] { return !c.isLoadingTabs() && c.sheetError().has_value(); }));
    // Waits until the delayed rows have really been sent, then lets the client handle what came
    // in. Without this the checks below could pass simply because the rows were still to come.
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() == backend.requests().size(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(c.isLoadingSheetData()) << "the earlier link's rows keep no busy flag";
    EXPECT_TRUE(c.parsedRows.isEmpty()) << "nor show under the new link";
    EXPECT_TRUE(c.sheetTabs.isEmpty());
}

TEST_F(BulkImportSheetTest, SavedConfigurationsPageDeleteAndSync)
{
    QList<loopback::Answer> pages;
    // Pages of 20, 20 and 5 with ids running from 1 to 45; the second page starts at 1 * 20 + 0 +
    // 1 = 21. The last has a null "next", which marks the end.
    for (int page = 0; page < 3; ++page) {
        QJsonArray results;
        for (int i = 0; i < (page < 2 ? 20 : 5); ++i)
            results.append(QJsonObject{{"id", page * 20 + i + 1}, {"sheet_tab_name", "Tab"}});
        pages.append(loopback::Answer::json(
            QJsonObject{{"results", results}, {"next", page < 2 ? QJsonValue("more") : QJsonValue()}}));
    }
    backend.answerSequence("GET", QStringLiteral("/google-sheet-configs/"), pages);
    auto &c = controller();
    EXPECT_EQ(c.sheetConfigs.size(), 20);
    runTask(c.loadMoreGoogleSheetConfigs());
    runTask(c.loadMoreGoogleSheetConfigs());
    EXPECT_EQ(c.sheetConfigs.size(), 45);
    EXPECT_EQ(c.configsLoadState(), ConfigsLoadState::noMoreData);
    // Past the end a further ask sends nothing, so the request count stays at 3.
    runTask(c.loadMoreGoogleSheetConfigs());
    EXPECT_EQ(backend.countOf("GET", QStringLiteral("/google-sheet-configs/")), 3);

    backend.answer("DELETE", QStringLiteral("/google-sheet-configs/3/"), loopback::Answer::noContent(204));
    backend.answer("POST", QStringLiteral("/google-sheet-configs/3/sync/"), loopback::Answer::json(QJsonObject(), 201));
    // Replaces the list answer for any refresh that follows the actions below.
    backend.answer("GET", QStringLiteral("/google-sheet-configs/"),
                   loopback::Answer::json(QJsonObject{{"results", QJsonArray{QJsonObject{{"product_tags", QJsonArray{1}}}}},
                                                      {"next", QJsonValue()}}));
    EXPECT_TRUE(runTask(c.syncGoogleSheetConfig(3)).ok());
    EXPECT_EQ(backend.requestsTo("POST", QStringLiteral("/google-sheet-configs/3/sync/")).value(0).body, QByteArray("{}"));
    EXPECT_TRUE(runTask(c.deleteGoogleSheetConfig(3)).ok());
    // The refresh runs after the delete has already reported success. Its failure shows in the
    // load state and does not turn the finished delete into a failure.
    ASSERT_TRUE(waitUntil([&] { return c.configsLoadState() == ConfigsLoadState::refreshFailed; }));
    EXPECT_EQ(c.sheetConfigs.size(), 45); // a malformed page leaves the list
    // No answer is set up for configuration 99, so this delete has to report a failure.
    EXPECT_FALSE(runTask(c.deleteGoogleSheetConfig(99)).ok());
}

// Tabs that cannot be read are a failed read on the link field, never a sheet
// "without tabs"; a sheet that answers none has none.
TEST_F(BulkImportSheetTest, UnreadableTabsAreAFailureNotAnEmptySheet)
{
    auto &c = controller();
    const QString link = QStringLiteral("https://docs.example/spreadsheets/d/bad1/edit");
    // "sheets" is text where a list belongs, so the reply is unreadable although its status is
    // fine.
    backend.answer("GET", QStringLiteral("/google/sheets/*"), loopback::Answer::json(QJsonObject{{"sheets", "oops"}}));
    c.sheetUrl.set(link);
    c.extractGSheetId(link);
    ASSERT_TRUE(waitUntil([&] { return !c.isLoadingTabs(); }));
    EXPECT_EQ(c.sheetError(), QStringLiteral("Error fetching sheet data"));
    // A null list is a valid answer meaning no tabs.
    backend.answer("GET", QStringLiteral("/google/sheets/*"), loopback::Answer::json(QJsonObject{{"sheets", QJsonValue()}}));
    const QString other = QStringLiteral("https://docs.example/spreadsheets/d/none2/edit");
    c.sheetUrl.set(other);
    c.extractGSheetId(other);
    // Waits for the request too, as the loading flag alone could read false before the new load
    // has begun.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", QStringLiteral("/google/sheets/none2")) == 1 && !c.isLoadingTabs(); }));
    // Also shows that the error left by the earlier link has been cleared.
    EXPECT_FALSE(c.sheetError().has_value());
    EXPECT_TRUE(c.sheetTabs.isEmpty());
}

// A further page still out when the list is refreshed never lands on the
// fresh list, and a second ask for a further page while one runs sends nothing:
// no page is asked twice or skipped.
TEST_F(BulkImportSheetTest, AFurtherPageOutWhenTheListIsRefreshedDoesNotLand)
{
    // Ids are built from the page number, so page 2 holds 200 to 219 and no id occurs on two
    // pages. "next" is always set, so the list never reaches its end here.
    backend.handle("GET", QStringLiteral("/google-sheet-configs/"), [](const loopback::RecordedRequest &request) {
        const int page = request.query.queryItemValue(QStringLiteral("page")).toInt();
        QJsonArray results;
        for (int i = 0; i < 20; ++i)
            results.append(QJsonObject{{"id", page * 100 + i}, {"sheet_tab_name", "Tab"}});
        const loopback::Answer answer = loopback::Answer::json(QJsonObject{{"results", results}, {"next", "more"}});
        // Page 2 comes late, so the refreshed page 1 can arrive while it is still out.
        return page == 2 ? answer.withDelay(std::chrono::milliseconds(100)) : answer;
    });
    auto &c = controller();
    ASSERT_EQ(c.sheetConfigs.size(), 20);
    // Both asks start at once and neither is awaited yet; the second finds the first still
    // running. The refresh then overtakes them.
    auto further = c.loadMoreGoogleSheetConfigs();
    auto again = c.loadMoreGoogleSheetConfigs();
    runTask(c.refreshGoogleSheetConfigs());
    // Both are finished before anything is counted, so the late page has had its chance to land.
    runTask(std::move(further));
    runTask(std::move(again));
    int secondPages = 0;
    for (const auto &request : backend.requestsTo("GET", QStringLiteral("/google-sheet-configs/")))
        secondPages += request.query.queryItemValue(QStringLiteral("page")) == QStringLiteral("2");
    // Counted before the last load below, which properly asks for page 2 once more.
    EXPECT_EQ(secondPages, 1);
    EXPECT_EQ(c.sheetConfigs.size(), 20) << "the refreshed first page alone";
    EXPECT_EQ(c.configsPage, 2) << "the next ask is for page 2 again";
    runTask(c.loadMoreGoogleSheetConfigs());
    // 20 refreshed rows and 20 from page 2, so the dropped answer cost no page.
    EXPECT_EQ(c.sheetConfigs.size(), 40);
    EXPECT_FALSE(c.isLoadingConfigs());
}

} // namespace
