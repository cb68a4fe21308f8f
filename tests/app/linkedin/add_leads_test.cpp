// The add-lead form: the search arguments it builds, refilling it from an
// agent's saved search, the result stepper, and importing the profile
// addresses of a CSV or XLSX file.

#include "tests/app/linkedin/linkedin_fixture.h"

#include "app/linkedin/add_leads.h"
#include "platform/plugins/file_picking_plugin.h"
#include "tests/platform/xlsx/xlsx_fixture.h"
#include "tests/support/task_runner.h"
#include "tests/support/test_clock.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// The same constant serves the stubbed answers and the request counts. A count of 0 in the refusal
// test only means something because the import test counts 1 request on this very path.
const QString kAddLeadsImport = u"/api/sdr/leads/import-csv/"_s;

// Takes the place of the system's file dialog: a pick returns at once with whatever the test has
// put in `next`, so no window opens and nothing blocks.
class AddLeadsPicker final : public platform::FilePickingPlugin
{
public:
    // Empty until a test fills it. It may carry a file as bytes or as a path, and the tests use
    // both.
    QList<platform::PickedFile> next;
    // A copy: the same file is picked again until the test changes it.
    QCoro::Task<QList<platform::PickedFile>> pickFiles(platform::PickFilesOptions) override
    {
        const QList<platform::PickedFile> files = next;
        co_return files;
    }
    // These tests save no file, so this answers with an empty optional.
    QCoro::Task<std::optional<QString>> saveFile(platform::SaveFileOptions) override { co_return std::nullopt; }
};

// Builds the agent the way a server answer would, so the form reads it through the same model. By
// default it has id 4 and the account "uni-4"; a different `id` leaves the account id as it is.
LinkedinAgent addLeadsAgent(QJsonObject extra = {}, qint64 id = 4)
{
    QJsonObject json = agentJson(id, u"Maya"_s, true, u"uni-4"_s);
    // Inserting an existing key replaces its value, so `extra` wins over the defaults from
    // agentJson.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json.insert(it.key(), it.value());
    return LinkedinAccountModel::shared(StoredRecord::fromAnswer(json));
}

// Runs the real controller against a fake picker, a scripted confirmation and the loopback
// backend.
class AddLeadsTest : public LinkedinTest
{
protected:
    void SetUp() override
    {
        LinkedinTest::SetUp();
        picker = std::make_shared<AddLeadsPicker>();
        // In place before the controller is built, so it counts whether the plug-in is looked up
        // at construction or at the first pick.
        registry.registerPlugin<platform::FilePickingPlugin>(picker);
        platform::Locator::instance().put(std::make_unique<LinkedinAddLeadController>());
        // The Locator owns the controller; `ctrl` only borrows it and is valid as long as the
        // controller stays registered.
        ctrl = &platform::Locator::instance().find<LinkedinAddLeadController>();
        // Replaces the dialog: each question is written down as "title | text | button" and
        // answered from confirmAnswer. The body is a coroutine, and its captured `this` lives in
        // the closure held by ctrl->confirm, not in the coroutine frame, so `confirm` must not be
        // replaced while a question is open.
        ctrl->confirm = [this](LinkedinConfirmRequest request) -> QCoro::Task<bool> {
            asked.append(request.title + u" | "_s + request.text + u" | "_s + request.confirmLabel);
            co_return confirmAnswer;
        };
    }
    // Toasts show on the next turn of the event loop.
    bool toastShown(const QString &text)
    {
        // Matches a whole text among all toasts so far, earlier ones included. A text that has
        // already been shown in the same test would therefore match at once and prove nothing.
        return waitUntil([&] { return toasts->texts.contains(text); });
    }
    // Hands the file over as bytes with an empty path, so the import has to read it from memory.
    // The XLSX case does the reverse.
    void pickCsv(const QByteArray &bytes)
    {
        picker->next = {{.name = u"leads.csv"_s, .path = {}, .size = bytes.size(), .bytes = bytes}};
    }

    std::shared_ptr<AddLeadsPicker> picker;
    LinkedinAddLeadController *ctrl = nullptr;
    // One entry per question, in the order asked; its size tells whether a step asked at all.
    QStringList asked;
    // Read when the question is asked, so a test can change it between two imports.
    bool confirmAnswer = true;
};

} // namespace

// Fills every field once, then changes only mode, type and after-search, so any difference between
// the cases comes from those three.
TEST_F(AddLeadsTest, SearchArgumentsFollowTheModeAndLeaveHiddenFieldsOut)
{
    auto &c = *ctrl;
    // The spaces around this and the next two values must be trimmed away: "  cto  " is expected
    // as "cto".
    c.keywordController.set(u"  cto  "_s);
    c.urlController.set(u" https://www.linkedin.com/search/results/people/?keywords=cfo "_s);
    c.jobTitleController.set(u" CEO "_s);
    c.companyController.set(u"Acme"_s);
    c.locationController.set(u"Berlin"_s);
    c.industryController.set(u"Tech"_s);
    c.networkDegree.set(u"3rd"_s);
    c.maxResults.set(25);
    c.autoPipeline.set(false); // the autopilot switch never reaches the search
    c.onAgentChanged(addLeadsAgent());

    // One row per combination; `expected` holds the complete map, not just the keys of interest.
    struct Case
    {
        const char *name;
        int mode;
        QString type;
        QString after;
        QVariantMap expected;
    };
    // In keyword mode the typed address is hidden, so `url` goes out blank although its field is
    // filled. auto_pipeline is true because after-search is "Auto", even with the form's
    // autoPipeline set to false above.
    const QVariantMap people{{u"keyword"_s, u"cto"_s},
                             {u"url"_s, u""_s},
                             {u"agent"_s, qint64(4)},
                             {u"unipile_account_id"_s, u"uni-4"_s},
                             {u"auto_pipeline"_s, true},
                             {u"company"_s, u"Acme"_s},
                             {u"industry"_s, u"Tech"_s},
                             {u"job_title"_s, u"CEO"_s},
                             {u"location"_s, u"Berlin"_s},
                             {u"max_results"_s, 25},
                             {u"network_distance"_s, u"3rd"_s},
                             {u"source_type"_s, u"build_search"_s}};
    QVariantMap post = people;
    // A post search has no refine fields: their keys stay in the map with blank values, while
    // max_results stays 25. A null QString equals an empty one, so either form passes.
    for (const QString key : {u"company"_s, u"industry"_s, u"job_title"_s, u"location"_s, u"network_distance"_s})
        post[key] = QString();
    post[u"source_type"_s] = u"build_via_post_search"_s;
    post[u"auto_pipeline"_s] = false;
    // Starts from the post map because an address search leaves the same five refine values blank.
    QVariantMap byUrl = post;
    byUrl[u"keyword"_s] = QString();
    byUrl[u"url"_s] = u"https://www.linkedin.com/search/results/people/?keywords=cfo"_s;
    byUrl[u"source_type"_s] = u"build_via_url"_s;
    byUrl[u"auto_pipeline"_s] = true;

    // The last row sets the type to "Post" in address mode and still expects build_via_url, so the
    // mode is decided before the type. Its "auto" is in lower case and must give auto_pipeline
    // true.
    for (const Case &k : {Case{"people", 0, u"People"_s, u"Auto"_s, people},
                          Case{"post, review", 0, u"Post"_s, u"Review"_s, post},
                          Case{"address, whatever the type", 1, u"Post"_s, u"auto"_s, byUrl}}) {
        c.modeIndex.set(k.mode);
        c.searchType.set(k.type);
        c.afterSearch.set(k.after);
        const QVariantMap args = c.buildSearchArgs();
        // The keys of a QVariantMap come sorted, so comparing the lists compares the sets. This
        // catches an extra key, which the value loop below would pass over.
        EXPECT_EQ(args.keys(), k.expected.keys()) << k.name;
        for (auto it = k.expected.begin(); it != k.expected.end(); ++it)
            EXPECT_EQ(args.value(it.key()), it.value()) << k.name << " " << it.key().toStdString();
    }

    // Without an agent the id reads as 0 and the account as blank, instead of keeping those of the
    // agent chosen before.
    c.onAgentChanged(nullptr);
    const QVariantMap none = c.buildSearchArgs();
    EXPECT_EQ(none.value(u"agent"_s).toLongLong(), 0);
    EXPECT_EQ(none.value(u"unipile_account_id"_s).toString(), QString());
}

TEST_F(AddLeadsTest, SavedSearchRefillsTheForm)
{
    auto &c = *ctrl;
    // Typed first, so the check below shows that a saved search replaces what the user had
    // entered.
    c.keywordController.set(u"typed"_s);
    c.onAgentChanged(addLeadsAgent(QJsonObject{
        {u"comment_tone"_s, u" casual "_s},
        {u"autopilot_search_config"_s,
         QJsonObject{{u"keywords"_s, u"https://www.linkedin.com/search/results/people/?keywords=head%2520of+sales"_s},
                     {u"source_type"_s, u"build_via_post_search"_s},
                     {u"location"_s, u"Berlin"_s},
                     {u"network_distance"_s, u"1st"_s},
                     {u"max_results"_s, 40},
                     {u"auto_pipeline"_s, false}}}}));
    // " casual " is trimmed and matched to the form's own spelling.
    EXPECT_EQ(c.commentTone(), u"Casual"_s);
    // The address was encoded twice: %2520 decodes to %20 and then to a space, and the plus is a
    // space too, which gives "head of sales".
    EXPECT_EQ(c.keywordController(), u"head of sales"_s);
    EXPECT_EQ(c.searchType(), u"Post"_s);
    EXPECT_EQ(c.modeIndex(), 0);
    EXPECT_EQ(c.locationController(), u"Berlin"_s);
    EXPECT_EQ(c.networkDegree(), u"1st"_s);
    EXPECT_EQ(c.maxResults(), 40);
    EXPECT_FALSE(c.autoPipeline());
    // After-search follows the saved auto_pipeline: false gives "Review", and true gives "Auto"
    // further down.
    EXPECT_EQ(c.afterSearch(), u"Review"_s);
    EXPECT_TRUE(c.isRefineExpanded());

    // Values outside the known sets leave the form; no refine value never
    // closes the section; "All Agents" (none) changes nothing.
    c.onAgentChanged(addLeadsAgent(QJsonObject{{u"comment_tone"_s, u"Sarcastic"_s},
                                               {u"autopilot_search_config"_s,
                                                QJsonObject{{u"keywords"_s, u"plain words"_s},
                                                            {u"source_type"_s, u"build_via_url"_s},
                                                            {u"network_distance"_s, u"4th"_s},
                                                            {u"max_results"_s, 0},
                                                            {u"auto_pipeline"_s, true}}}},
                                   5));
    EXPECT_EQ(c.commentTone(), u"Casual"_s);
    EXPECT_EQ(c.modeIndex(), 1);
    // build_via_url names a mode but no type, so the type stays as the first agent left it.
    EXPECT_EQ(c.searchType(), u"Post"_s);
    EXPECT_EQ(c.keywordController(), u"plain words"_s);
    // This saved search has no location, and a missing one clears the field. The unknown "4th" and
    // the 0 results below differ: they leave the earlier 1st and 40 standing.
    EXPECT_EQ(c.locationController(), QString());
    EXPECT_EQ(c.networkDegree(), u"1st"_s);
    EXPECT_EQ(c.maxResults(), 40);
    EXPECT_EQ(c.afterSearch(), u"Auto"_s);
    EXPECT_TRUE(c.isRefineExpanded());
    c.onAgentChanged(nullptr);
    EXPECT_EQ(c.keywordController(), u"plain words"_s);
}

// extractKeyword is static, so this needs neither the fixture nor a controller.
TEST(AddLeadsKeyword, ExtractsTheKeywordsOfASavedSearchAddress)
{
    // In "a%252Bb" the first decoding gives "a%2Bb" and the second "a+b". That plus must survive,
    // so plus signs have to become spaces before the last decoding. Text without a keywords item
    // comes back whole, even if it is an address.
    for (const auto &[text, keyword] : {std::pair{u"sales director saas"_s, u"sales director saas"_s},
                                        {u"https://www.linkedin.com/search/results/people/?keywords=cto%20berlin"_s,
                                         u"cto berlin"_s},
                                        {u"https://x.test/?origin=a&keywords=vp+sales"_s, u"vp sales"_s},
                                        {u"https://x.test/?keywords=a%252Bb"_s, u"a+b"_s},
                                        {u"https://x.test/?other=1"_s, u"https://x.test/?other=1"_s}})
        EXPECT_EQ(LinkedinAddLeadController::extractKeyword(text), keyword) << text.toStdString();
}

// From 2, two steps down give 1 and then 1 again. Upwards, 1000 is no limit: the next step gives
// 1001.
TEST_F(AddLeadsTest, TheStepperNeverGoesBelowOne)
{
    ctrl->maxResults.set(2);
    ctrl->decrementMaxResults();
    ctrl->decrementMaxResults();
    EXPECT_EQ(ctrl->maxResults(), 1);
    ctrl->maxResults.set(1000);
    ctrl->incrementMaxResults();
    EXPECT_EQ(ctrl->maxResults(), 1001);
}

// Each cell gives at most one address, so ann2 is dropped. The comma, semicolon and brackets
// around an address are cut off, but a query such as ?trk=abc stays.
TEST(AddLeadsProfiles, CollectsTheFirstProfileAddressOfEachCell)
{
    const QList<QStringList> rows{
        {u"Name"_s, u"Profile"_s},
        {u"Ann"_s, u"see https://www.linkedin.com/in/ann-lee, or https://linkedin.com/in/ann2"_s},
        {u"Ben"_s, u"<http://linkedin.com/in/ben>"_s, u"https://www.linkedin.com/in/ann-lee;"_s},
        {u"Cy"_s, u"[https://linkedin.com/in/cy?trk=abc]"_s, u"HTTPS://www.linkedin.com/in/upper"_s,
         u"https://www.LinkedIn.com/in/mixed"_s, u"https://www.linkedin.com/company/acme"_s}};
    // Results come row by row and cell by cell, with duplicates kept: ann-lee appears twice.
    // Matching is case-sensitive, so the HTTPS and LinkedIn.com spellings are passed over, as is
    // the company page.
    EXPECT_EQ(LinkedinAddLeadController::collectProfileUrls(rows),
              (QStringList{u"https://www.linkedin.com/in/ann-lee"_s, u"http://linkedin.com/in/ben"_s,
                           u"https://www.linkedin.com/in/ann-lee"_s, u"https://linkedin.com/in/cy?trk=abc"_s}));
}

TEST_F(AddLeadsTest, ImportsTheAddressesOfACsvFileAfterConfirming)
{
    backend.answer("POST", kAddLeadsImport, Answer::json(QJsonObject{{u"queued"_s, 2}}, 202));
    ctrl->onAgentChanged(addLeadsAgent());
    // The quotes keep "ben, x" in one cell despite its comma, and the address must end before that
    // comma. The lines end in CRLF, which must not stick to Ann's address.
    pickCsv("name,url\r\nAnn,https://www.linkedin.com/in/ann\r\nBen,\"https://linkedin.com/in/ben, x\"\r\n");
    runTask(ctrl->pickAndParseLinkedInCSV());
    EXPECT_EQ(asked, QStringList{u"Import LinkedIn Leads | 2 LinkedIn profiles found.\nSend to import queue? | Import"_s});
    // Asserted, because the body check below reads the last request and needs it to be this one.
    ASSERT_EQ(backend.countOf("POST", kAddLeadsImport), 1);
    // The whole object is compared, so an added key fails too. The delay of 90 is the controller's
    // own value; the test sets none.
    EXPECT_EQ(backend.lastRequest().jsonObject(),
              (QJsonObject{{u"agent_id"_s, 4},
                           {u"delay_seconds"_s, 90},
                           {u"unipile_account_id"_s, u"uni-4"_s},
                           {u"urls"_s, QJsonArray{u"https://www.linkedin.com/in/ann"_s, u"https://linkedin.com/in/ben"_s}}}));
    EXPECT_TRUE(toastShown(u"Queued 2 leads successfully"_s));
    EXPECT_FALSE(ctrl->isImporting());

    // An XLSX file with one address: the singular, in the question and the toast.
    QTemporaryDir dir;
    QFile book(dir.filePath(u"b.xlsx"_s));
    ASSERT_TRUE(book.open(QIODevice::WriteOnly));
    book.write(makeXlsx({"<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>https://www.linkedin.com/in/solo</t></is></c></row>"}));
    // Closed before the pick, so the buffered bytes are on disk when the size is taken and the
    // import opens the file.
    book.close();
    // Only the path is given here, so the import has to read the file from disk.
    picker->next = {{.name = u"b.xlsx"_s, .path = book.fileName(), .size = book.size(), .bytes = {}}};
    // This answer carries no `queued` count, yet the toast must say 1, the number of addresses
    // sent. A plain 200 counts as success just like the 202 above.
    backend.answer("POST", kAddLeadsImport, Answer::json(QJsonObject{}, 200));
    runTask(ctrl->pickAndParseLinkedInCSV());
    EXPECT_TRUE(asked.last().contains(u"1 LinkedIn profile found."_s));
    EXPECT_EQ(backend.lastRequest().jsonObject().value(u"urls"_s).toArray(),
              QJsonArray{u"https://www.linkedin.com/in/solo"_s});
    EXPECT_TRUE(toastShown(u"Queued 1 lead successfully"_s));

    // A file dropped on the import box: CSV or XLSX only.
    QFile dropped(dir.filePath(u"dropped.CSV"_s));
    ASSERT_TRUE(dropped.open(QIODevice::WriteOnly));
    dropped.write("https://www.linkedin.com/in/dropped\n");
    dropped.close();
    // The copy has the same valid content, so only its extension can be the reason it is refused.
    QFile::copy(dropped.fileName(), dir.filePath(u"notes.txt"_s));
    const qsizetype questions = asked.size();
    runTask(ctrl->importDroppedFile(dir.filePath(u"notes.txt"_s)));
    EXPECT_EQ(asked.size(), questions);
    // The extension is in capitals, so it has to be compared without regard to case.
    runTask(ctrl->importDroppedFile(dropped.fileName()));
    EXPECT_EQ(asked.size(), questions + 1);
    EXPECT_EQ(backend.lastRequest().jsonObject().value(u"urls"_s).toArray(),
              QJsonArray{u"https://www.linkedin.com/in/dropped"_s});
}

TEST_F(AddLeadsTest, ImportOutcomesAndRefusals)
{
    // No address in the file: a message, no question, no request.
    pickCsv("name\nAnn\n");
    // No agent is chosen yet, but the message is about the file: the addresses are looked for
    // before the agent is checked.
    runTask(ctrl->pickAndParseLinkedInCSV());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(toastShown(u"No linkedin.com/in/ URLs found in this file."_s));

    // Cancelled question: nothing sent, nothing said.
    pickCsv("https://www.linkedin.com/in/ann\n");
    confirmAnswer = false;
    const qsizetype shown = toasts->texts.size();
    runTask(ctrl->pickAndParseLinkedInCSV());
    // Toasts arrive on a later turn of the event loop, so an unwanted one could be missed if the
    // count were taken right away.
    TestClock::flush();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(toasts->texts.size(), shown);

    // Confirmed without an agent.
    confirmAnswer = true;
    // Picks the same file again. The count of questions rises to 2 before the refusal, so the
    // agent is checked only after the user has confirmed.
    runTask(ctrl->pickAndParseLinkedInCSV());
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(toastShown(u"Please select an account first"_s));
    // Covers all three cases above: none of them may have sent anything.
    EXPECT_EQ(backend.countOf("POST", kAddLeadsImport), 0);

    // A refused and a failed request; the flag is down after each.
    ctrl->onAgentChanged(addLeadsAgent());
    const QStringList one{u"https://www.linkedin.com/in/ann"_s};
    backend.answer("POST", kAddLeadsImport, Answer::detail(500, u"down"_s));
    // Called directly with the addresses, which skips the pick and the question. The toast gives
    // the status 500, not the server's detail "down".
    runTask(ctrl->importCSVLeads(one));
    EXPECT_TRUE(toastShown(u"Import failed (500)"_s));
    EXPECT_FALSE(ctrl->isImporting());
    // With the backend closed there is no answer and so no status to show, hence the general
    // message.
    backend.close();
    runTask(ctrl->importCSVLeads(one));
    EXPECT_TRUE(toastShown(u"Something went wrong"_s));
    EXPECT_FALSE(ctrl->isImporting());
}
