// The desktop Leads tab: its cell texts, local paging and sorting over the
// loaded leads, the toolbar's filters and export, the CSV it writes, and the
// AI journey of a lead.

#include "tests/support/fake_paths.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "tests/app/linkedin/linkedin_fixture.h"
#include "tests/support/keeps_place.h"

#include "app/lists/table/dt_row_menu.h"
#include "app/bulk_import/export_delivery.h"
#include "app/linkedin/linkedin_leads_controller.h"
#include "app/linkedin/linkedin_leads_export.h"
#include "app/linkedin/linkedin_main_controller.h"
#include "app/linkedin/ui/linkedin_journey.h"
#include "app/linkedin/ui/linkedin_leads_tab.h"
#include "app/linkedin/ui/linkedin_settings_tab.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/skeletons/linkedin_shimmers.h"
#include "platform/clock/clock.h"
#include "platform/plugins/paths_plugin.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "tests/support/task_runner.h"

#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QScrollArea>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using loopback::Answer;
namespace lt = linkedin_leads_table;

namespace {

// The list endpoint that the tests answer and count. A single lead's path is this plus its id and
// a slash, as in the PATCH to "1/" below, so the trailing slash has to stay.
const QString kLeadsPath = u"/ai-sdr/leads/"_s;

// Builds a lead from just the fields a test cares about. The id falls back to 1, so tests that
// compare several leads must give each its own id.
LinkedinLeadModel leadOf(QJsonObject json)
{
    if (!json.contains(u"id"_s))
        json.insert(u"id"_s, 1);
    return LinkedinLeadModel::fromJson(json);
}

// Reduces leads to their ids, so that one comparison checks both which leads came out and in what
// order.
QList<qint64> idsOf(const QList<LinkedinLeadModel> &leads)
{
    QList<qint64> ids;
    for (const auto &lead : leads)
        ids.append(lead.id);
    return ids;
}

// Rows with the consecutive ids from `from` to `from + count - 1`; a count of 0 gives an empty
// page. Tests use these ids to tell which server page a row came from: with 20 to a page, id 21
// opens page 2.
QList<QJsonObject> leadRows(int from, int count)
{
    QList<QJsonObject> rows;
    for (int i = from; i < from + count; ++i)
        rows.append(leadJson(i, 1));
    return rows;
}

class LinkedinLeadsTabTest : public LinkedinTest
{
protected:
    // The agents are answered before any tab exists, because openTab() waits for the hub's own
    // loading to end as well as for the leads.
    void SetUp() override
    {
        LinkedinTest::SetUp();
        answerAgents({agentJson(1, u"Ann"_s), agentJson(2, u"Bob"_s)});
    }

    // Answers pages of 20 out of `total` leads by the page asked for; the
    // pages in `failing` answer 500 instead.
    void serveLeads(int total, std::shared_ptr<QSet<int>> failing = std::make_shared<QSet<int>>())
    {
        // The handler shares `failing` with the test, so inserting or clearing a page there
        // changes the very next answer. `total` is copied: another total takes another call of
        // serveLeads.
        backend.handle("GET", kLeadsPath, [total, failing](const loopback::RecordedRequest &request) {
            // A request without a page number reads as 0 and is raised to page 1.
            const int page = std::max(1, request.queryValue(u"page"_s).toInt());
            if (failing->contains(page))
                return Answer::detail(500, u"down"_s);
            // For 45 leads, page 3 starts at 41 and holds 45 - 41 + 1 = 5 rows. Page 4 would start
            // at 61, where the count of -15 is clamped to 0: an empty page that still reports 45
            // in all.
            const int from = (page - 1) * 20 + 1;
            const int count = std::clamp(total - from + 1, 0, 20);
            return Answer::json(leadsPage(leadRows(from, count), total));
        });
    }

    // Opens the tab and returns once it has rows. Call serveLeads or answer the leads path first.
    // It waits for a non-empty list, so a test whose first load fails has to build the tab itself.
    LinkedinLeadsTab *openTab()
    {
        auto &hub = findOrRegisterLinkedinHub();
        // Stands in for the confirm dialog: it notes the question and agrees at once, so a delete
        // goes ahead without anyone to click.
        hub.confirm = [this](LinkedinConfirmRequest request) -> QCoro::Task<bool> {
            questions.append(request.text);
            co_return true;
        };
        auto *tab = new LinkedinLeadsTab(window.get());
        window->layout()->addWidget(tab);
        auto *leads = platform::Locator::instance().tryFind<LinkedinLeadsController>();
        // Leads and agents load separately, so both have to be idle before a test starts to count
        // requests or click cells.
        EXPECT_TRUE(waitUntil([&] { return !leads->isLoading() && !leads->leads.isEmpty() && !hub.isLoading(); }));
        return tab;
    }
    // Dereferences what the locator finds, so it is for use once the controller has been
    // registered, as after openTab().
    LinkedinLeadsController &leads() { return *platform::Locator::instance().tryFind<LinkedinLeadsController>(); }

    // The cell of the "Last Action" column in row `row`, brought into view.
    static QRect lastActionCell(LinkedinLeadsTab *tab, int row)
    {
        QTableView *view = tab->table()->scrollView();
        // "Last Action" is taken to be the last column; a column added after it would send these
        // clicks elsewhere.
        const QModelIndex index = tab->model()->index(row, tab->model()->columns() - 1);
        // Scrolling comes before measuring: visualRect is in viewport coordinates, and a cell out
        // of view gives a point that a mouse click cannot reach.
        view->scrollTo(index);
        return view->visualRect(index);
    }
    // Clicks button 0 (pause or resume) or 1 (delete) of that cell.
    static void clickLastAction(LinkedinLeadsTab *tab, int row, int button)
    {
        // The button is found by asking the tab's own hit test from the left edge on, so the
        // clicks follow the layout if the buttons move.
        const QRect cell = lastActionCell(tab, row);
        int x = 0;
        while (x < cell.width() && LinkedinLeadsTab::lastActionAt(x) != button)
            ++x;
        // `x` is the button's first pixel; 12 more lands in the middle of a button 24 wide.
        QTest::mouseClick(tab->table()->scrollView()->viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() + x + 12, cell.center().y()));
    }

    // The texts of the confirm requests, in the order they were asked.
    QStringList questions;
};

} // namespace

TEST(LinkedinLeadsTableRules, CellTexts)
{
    // A fixed UTC instant passed in as "now" keeps the expected texts independent of the machine's
    // clock and zone.
    const QDateTime now(QDate(2025, 6, 30), QTime(12, 0), Qt::UTC);
    using Opt = std::optional<QString>;
    // Absent, empty and unparsable times all read "Never". Otherwise the largest whole unit wins
    // and the rest is dropped: June 27 11:00 to June 30 12:00 is 3 days and 1 hour, hence "3d
    // ago". Less than a minute, or a time still to come, is "just now".
    for (auto [at, text] : std::initializer_list<std::pair<Opt, QString>>{
             {std::nullopt, u"Never"_s},
             {u""_s, u"Never"_s},
             {u"soon"_s, u"Never"_s},
             {u"2025-06-27T11:00:00Z"_s, u"3d ago"_s},
             {u"2025-06-30T07:00:00Z"_s, u"5h ago"_s},
             {u"2025-06-30T11:48:00Z"_s, u"12m ago"_s},
             {u"2025-06-30T11:59:30Z"_s, u"just now"_s},
             {u"2025-07-01T12:00:00Z"_s, u"just now"_s}})
        EXPECT_EQ(lt::timeAgo(at, now), text) << at.value_or(u"<none>"_s).toStdString();

    // Hours are not rolled over into days: July 2 14:00 is 2 days and 2 hours ahead, shown as 50h.
    // Thirty seconds ahead still counts down, as "in 0m", while a past or unreadable time gives no
    // text at all.
    for (auto [at, text] : std::initializer_list<std::pair<Opt, std::optional<QString>>>{
             {u"2025-06-30T13:30:00Z"_s, u"in 1h 30m"_s},
             {u"2025-07-02T14:00:00Z"_s, u"in 50h 0m"_s},
             {u"2025-06-30T12:00:30Z"_s, u"in 0m"_s},
             {u"2025-06-30T11:00:00Z"_s, std::nullopt},
             {u"later"_s, std::nullopt},
             {std::nullopt, std::nullopt}})
        EXPECT_EQ(lt::countdown(at, now), text) << at.value_or(u"<none>"_s).toStdString();

    // This instant is already February 1, 04:30 in UTC, so converting the zone before formatting
    // would show the wrong day here.
    EXPECT_EQ(lt::formatDate(u"2025-01-31T23:30:00-05:00"_s), u"2025-01-31"_s) << "the zone the text carries";
    EXPECT_EQ(lt::formatDate(u"nope"_s), u"—"_s);
    EXPECT_EQ(lt::formatDate(std::nullopt), u"—"_s);
    // Known source codes get a label, an unknown code is shown as it came, and an empty one
    // becomes a dash.
    EXPECT_EQ(lt::sourceLabel(u"manual_inbound"_s), u"inbound"_s);
    EXPECT_EQ(lt::sourceLabel(u"build_via_url"_s), u"Build Via URL"_s);
    EXPECT_EQ(lt::sourceLabel(u"other_code"_s), u"other_code"_s);
    EXPECT_EQ(lt::sourceLabel(u""_s), u"—"_s);
    // The label needs a comment first; the posted flag then decides between "Posted" and
    // "Pending". Without a comment it is "No post".
    EXPECT_EQ(lt::commentLabel(leadOf({{u"latest_comment"_s, u"Nice"_s}, {u"latest_comment_posted"_s, true}})),
              u"Posted"_s);
    EXPECT_EQ(lt::commentLabel(leadOf({{u"latest_comment"_s, u"Nice"_s}})), u"Pending"_s);
    EXPECT_EQ(lt::commentLabel(leadOf({})), u"No post"_s);
    // A connection outranks a sent invite. What counts is that the text is not empty, not that it
    // is a date: "x" is enough, while an empty string is the same as no value.
    EXPECT_EQ(lt::resolveInviteState(leadOf({{u"connected_at"_s, u"x"_s}, {u"invite_sent_at"_s, u""_s}})),
              lt::InviteState::accepted);
    EXPECT_EQ(lt::resolveInviteState(leadOf({{u"invite_sent_at"_s, u"x"_s}})), lt::InviteState::sent);
    EXPECT_EQ(lt::resolveInviteState(leadOf({{u"connected_at"_s, u""_s}})), lt::InviteState::pending);
}

TEST(LinkedinLeadsTableRules, SortPagingAndExportChoice)
{
    // The ids follow the loaded order, so 1, 2, 3 in a result means "left unsorted". Lead 2 has no
    // hot score, to show where a missing number goes.
    const QList<LinkedinLeadModel> rows{
        leadOf({{u"id"_s, 1}, {u"full_name"_s, u"bob"_s}, {u"hot_lead_score"_s, 70}, {u"agent"_s, 9}}),
        leadOf({{u"id"_s, 2}, {u"full_name"_s, u"Ann"_s}, {u"agent"_s, 3}}),
        leadOf({{u"id"_s, 3}, {u"full_name"_s, u"carl"_s}, {u"hot_lead_score"_s, 8}, {u"agent"_s, 5}}),
    };
    // An empty key, like an unknown one further down, leaves the rows in the order they were
    // loaded.
    EXPECT_EQ(idsOf(lt::applySort(rows, QString(), true, nullptr)), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(idsOf(lt::applySort(rows, u"name"_s, true, nullptr)), (QList<qint64>{2, 1, 3})) << "case folded";
    EXPECT_EQ(idsOf(lt::applySort(rows, u"name"_s, false, nullptr)), (QList<qint64>{3, 1, 2}));
    // The missing score sorts below 8, and 8 below 70; compared as text, "70" would come before
    // "8".
    EXPECT_EQ(idsOf(lt::applySort(rows, u"hotScore"_s, true, nullptr)), (QList<qint64>{2, 3, 1})) << "as numbers";
    EXPECT_EQ(idsOf(lt::applySort(rows, u"agent"_s, true, nullptr)), (QList<qint64>{2, 3, 1}));
    EXPECT_EQ(idsOf(lt::applySort(rows, u"unknown"_s, true, nullptr)), (QList<qint64>{1, 2, 3}));

    // The arguments are total, old size, old page and new size. Page 3 of 20 starts at offset 40,
    // and 40 / 50 is 0, hence page 1.
    EXPECT_EQ(lt::pageAfterSizeChange(45, 20, 3, 50), 1);
    // Offset (5 - 1) * 20 = 80, and 80 / 50 = 1, hence page 2, which holds rows 51 to 100.
    EXPECT_EQ(lt::pageAfterSizeChange(200, 20, 5, 50), 2) << "row 81 stays in view";
    // With no rows at all the answer is still page 1, not 0.
    EXPECT_EQ(lt::pageAfterSizeChange(0, 20, 3, 100), 1);
    // A smaller size moves the page number up: offset 300 divided by 20 is 15, hence page 16.
    EXPECT_EQ(lt::pageAfterSizeChange(1000, 100, 4, 20), 16);

    // Selected ids win over the filtered rows given as the last argument, which count only when
    // nothing is selected. The order of the ids does not matter.
    EXPECT_EQ(idsOf(lt::exportChoice(rows, {3, 1}, {rows.at(1)})), (QList<qint64>{1, 3})) << "in loaded order";
    EXPECT_EQ(idsOf(lt::exportChoice(rows, {}, {rows.at(1)})), (QList<qint64>{2}));
}

TEST(LinkedinLeadsExport, ExactBytes)
{
    // The cells that need quoting: inner quotes, a comma and a trailing space. The hot score of 0
    // and the absent ICP score tell a zero from a missing number.
    const LinkedinLeadModel plain = leadOf({{u"full_name"_s, u"Ann Lee"_s},
                                            {u"title"_s, u"The \"best\" CTO"_s},
                                            {u"company"_s, u"Acme, Inc"_s},
                                            {u"location"_s, u"Oslo "_s},
                                            {u"sdr_status"_s, u"invite_sent"_s},
                                            {u"lead_score"_s, 5},
                                            {u"hot_lead_score"_s, 0},
                                            {u"source_type"_s, u"build_search"_s},
                                            {u"connected_at"_s, u"yesterday"_s}});
    // Each text here starts with a character that a spreadsheet may take as the start of a
    // formula: equals, plus, at, minus and tab.
    const LinkedinLeadModel risky = leadOf({{u"id"_s, 2},
                                            {u"full_name"_s, u"=HYPERLINK(\"x\")"_s},
                                            {u"title"_s, u"+1 seller"_s},
                                            {u"company"_s, u"@corp"_s},
                                            {u"location"_s, u"-north"_s},
                                            {u"person_linkedin_url"_s, u"\tx"_s}});
    const QString csv = LinkedinLeadsExportHelper::buildCsv({plain, risky});
    const QStringList lines = csv.split(u"\r\n"_s);
    // Three parts are the header and two leads. The line break stands between rows only, so
    // nothing follows the last one.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_FALSE(csv.endsWith(u"\r\n"_s));
    EXPECT_EQ(lines.at(0), u"Name,Title,Company,Location,LinkedIn URL,SDR Status,Lead Score,ICP Score,Hot Score,"
                           "Source,Connected At,Last Action,Added On"_s);
    // Inner quotes are doubled inside a quoted cell. The 0 is written out while the absent ICP
    // score stays empty, and "yesterday", which is no date, passes through unchanged.
    EXPECT_EQ(lines.at(1),
              u"Ann Lee,\"The \"\"best\"\" CTO\",\"Acme, Inc\",\"Oslo \",,invite_sent,5,,0,build_search,yesterday,,"_s);
    // The apostrophe is put in front before the quoting is decided, so it stands inside the quotes
    // of the first cell. That cell is quoted for its inner quotes; the apostrophe or a tab alone
    // does not cause quoting.
    EXPECT_EQ(lines.at(2), u"\"'=HYPERLINK(\"\"x\"\")\",'+1 seller,'@corp,'-north,'\tx,,,,,,,,"_s);

    // An instant converts to the local date.
    const QString local = QDateTime(QDate(2025, 1, 31), QTime(23, 30), Qt::UTC).toLocalTime().toString(u"dd/MM/yyyy"_s);
    // The expected date is computed with the machine's own zone, because 23:30 UTC is already
    // February 1 for a zone an hour to the east.
    EXPECT_EQ(LinkedinLeadsExportHelper::formatDate(u"2025-01-31T23:30:00Z"_s), local);
    EXPECT_EQ(LinkedinLeadsExportHelper::formatDate(u""_s), QString());
    const QString name = LinkedinLeadsExportHelper::filename();
    // The prefix is 15 characters and ".csv" is 4, which leaves 15 for the part that changes
    // between them.
    EXPECT_TRUE(name.startsWith(u"linkedin_leads_"_s) && name.endsWith(u".csv"_s) && name.size() == 34)
        << name.toStdString();
}

TEST_F(LinkedinLeadsTabTest, ExportWritesTheChosenLeadsToDownloads)
{
    QTemporaryDir dir;
    // Downloads points at a temporary folder that is removed with `dir`, so the files found there
    // later can come only from this test.
    auto paths = std::make_shared<FakeDownloadsPaths>();
    paths->downloads = dir.path();
    registry.registerPlugin<platform::PathsPlugin>(paths);
    QStringList asked;
    // Answers the save question with yes and keeps its text. The function is stored outside the
    // test and refers to the local `asked`, which is why the last line of the test replaces it.
    ExportDelivery::setConfirm([&](QWidget *, QString, QString question, QString) -> QCoro::Task<std::optional<bool>> {
        asked.append(question);
        co_return true;
    });
    serveLeads(3);
    LinkedinLeadsTab *tab = openTab();

    // One of the three loaded leads is selected, so the export has to follow the selection and not
    // the whole list.
    leads().selectedLeadIds.assignAll({2});
    runTask(tab->exportLeads());
    ASSERT_EQ(asked, QStringList{u"Save 1 selected lead to your Downloads folder?"_s});
    ASSERT_TRUE(waitUntil([&] { return !toasts->texts.isEmpty(); }));
    const QString saved = toasts->texts.last();
    EXPECT_TRUE(saved.startsWith(u"Saved to Downloads/linkedin_leads_"_s) && saved.endsWith(u".csv (1 lead)"_s))
        << saved.toStdString();
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile file(dir.filePath(files.at(0)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Splitting at the line feeds gives one piece for each row, since no line break follows the
    // last row.
    EXPECT_EQ(file.readAll().split('\n').size(), 2) << "header and one lead";

    // Nothing selected: every filtered lead; none loaded warns.
    leads().clearSelection();
    // With the selection cleared, all three loaded leads are offered; the question keeps the word
    // "selected" in this case too.
    runTask(tab->exportLeads());
    EXPECT_EQ(asked.last(), u"Save 3 selected leads to your Downloads folder?"_s);
    // The empty list goes straight to the helper, because the tab itself has three leads and would
    // fall back to them.
    runTask(LinkedinLeadsExportHelper::exportLeads(tab, {}));
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"No leads to export."_s); }));
    ExportDelivery::setConfirm({});
}

TEST_F(LinkedinLeadsTabTest, PagesFetchWhatTheyNeedAndSizeChangesKeepTheFirstRow)
{
    serveLeads(45);
    LinkedinLeadsTab *tab = openTab();
    // The tab's page starts at 20 rows, the size the server hands out, so one request fills it.
    EXPECT_EQ(tab->pageRows().size(), 20);
    EXPECT_EQ(backend.countOf("GET", kLeadsPath), 1);

    // Page 2 needs rows 21 to 40, and only the first 20 are loaded.
    runTask(tab->goToPage(2));
    EXPECT_EQ(backend.countOf("GET", kLeadsPath), 2) << "the next server page first";
    EXPECT_EQ(tab->pageRows().first().id, 21);
    runTask(tab->goToPage(3));
    EXPECT_EQ(tab->pageRows().size(), 5);
    EXPECT_FALSE(tab->isPageLoading());

    // Page 3 of 20 starts at row 41, which with 50 to a page falls on page 1. That page then shows
    // all 45 leads.
    runTask(tab->setPageSize(50));
    EXPECT_EQ(tab->currentPage(), 1);
    EXPECT_EQ(tab->pageRows().size(), 45);
    // Counted after the resize, so that the next check measures only what goToPage does. The page
    // is short of 50 rows, but all 45 leads are loaded, so asking again would be pointless.
    const qsizetype requests = backend.countOf("GET", kLeadsPath);
    runTask(tab->goToPage(1));
    EXPECT_EQ(backend.countOf("GET", kLeadsPath), requests) << "no more on the server";
    saveShot(*window, u"linkedin"_s, u"leads_tab"_s, QSize(1400, 800));
    // The placeholder that the rows replaced is gone from view.
    for (QWidget *placeholder : tab->findChildren<LinkedinLeadsTableShimmer *>())
        EXPECT_FALSE(placeholder->isVisible());
}

// While a page waits for its rows, the placeholder has as many rows as the
// page will show.
TEST_F(LinkedinLeadsTabTest, PlaceholderRowsFollowThePageSize)
{
    // The first page answers at once so that openTab() can finish; the later ones are held back
    // 300 ms, long enough to look at the placeholder.
    backend.handle("GET", kLeadsPath, [](const loopback::RecordedRequest &request) {
        const int page = std::max(1, request.queryValue(u"page"_s).toInt());
        const Answer answer = Answer::json(leadsPage(leadRows((page - 1) * 20 + 1, 20), 100));
        return page == 1 ? answer : answer.withDelay(std::chrono::milliseconds(300));
    });
    LinkedinLeadsTab *tab = openTab();
    // The task runs up to its first wait when it is called, so the tab is already loading on the
    // next line. It is kept in a variable to be finished after the check.
    auto resizing = tab->setPageSize(50);
    ASSERT_TRUE(tab->isPageLoading());
    QApplication::processEvents();
    const auto *shimmer = tab->findChild<LinkedinLeadsTableShimmer *>();
    ASSERT_TRUE(shimmer);
    // Fifty rows are drawn although 20 leads are already loaded: the placeholder stands for the
    // whole page to come.
    EXPECT_EQ(shimmer->skeletonLayout().rectsNamed(u"leadsRow"_s).size(), 50u);
    // Fifty rows take server pages 2 and 3 as well. That makes 60 loaded leads, of which the page
    // shows the first 50.
    runTask(std::move(resizing));
    EXPECT_EQ(tab->pageRows().size(), 50);
}

TEST_F(LinkedinLeadsTabTest, AFailedLoadShowsItsFailureInTheTablesPlaceAndNeverAnotherPage)
{
    auto failing = std::make_shared<QSet<int>>(QSet<int>{1});
    serveLeads(45, failing);
    // The steps of openTab() are repeated here without its wait, which needs leads that this first
    // load never brings.
    findOrRegisterLinkedinHub();
    auto *tab = new LinkedinLeadsTab(window.get());
    window->layout()->addWidget(tab);
    // Looked up anew on each call, since the panel goes after a successful retry; a null result
    // means that no failure is shown.
    const auto panel = [tab] { return tab->findChild<DtLoadErrorPanel *>(u"leadsLoadError"_s); };
    // A running total over the whole test: the second failure is expected to make it 2.
    const auto failureToasts = [this] { return toasts->texts.count(u"Failed to load leads (500)"_s); };

    // The first page fails: one request, one toast, the failure with Retry
    // where the table was, and page 2 is not fetched to stand in for it.
    ASSERT_TRUE(waitUntil([&] { return panel() != nullptr; }));
    // A pause before counting gives a stray second request or toast time to turn up; counted at
    // once, it could be missed.
    QTest::qWait(30);
    EXPECT_EQ(backend.countOf("GET", kLeadsPath), 1);
    EXPECT_EQ(failureToasts(), 1);
    EXPECT_EQ(panel()->title(), u"Could not load leads"_s);
    // Asks whether the table is hidden within the tab, whatever the state of the window around it.
    EXPECT_FALSE(tab->table()->isVisibleTo(tab));
    EXPECT_TRUE(tab->pageRows().isEmpty());

    // The backend reads the same set, so the retry that follows gets its rows.
    failing->clear();
    panel()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !leads().isLoading() && panel() == nullptr && !tab->pageRows().isEmpty(); }));
    EXPECT_EQ(tab->pageRows().first().id, 1);
    EXPECT_EQ(backend.countOf("GET", kLeadsPath), 2);

    // A failed refresh: one request and one toast more.
    failing->insert(1);
    // Refresh asks for page 1 again, which the set now fails, although its rows were on screen a
    // moment ago.
    tab->findChild<QPushButton *>(u"refreshLeads"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return panel() != nullptr; }));
    QTest::qWait(30);
    EXPECT_EQ(backend.countOf("GET", kLeadsPath), 3);
    EXPECT_EQ(failureToasts(), 2);
    EXPECT_FALSE(tab->footer()->totalText().contains(u"45"_s)) << "the footer claims no rows it does not show";
    saveShot(*window, u"linkedin"_s, u"leads_load_failed"_s);

    // A next page that fails leaves its page showing the failure, not an
    // empty page; Retry asks for that page again.
    failing->clear();
    panel()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !leads().isLoading() && !tab->pageRows().isEmpty(); }));
    // Only page 2 fails now. The rows of page 1 stay loaded, and the tab must not show them under
    // page 2.
    failing->insert(2);
    runTask(tab->goToPage(2));
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(tab->pageRows().isEmpty());
    failing->clear();
    panel()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !tab->isPageLoading() && !tab->pageRows().isEmpty(); }));
    // Id 21 is the first row of page 2, which proves that Retry repeated the page that failed and
    // did not go back to the first.
    EXPECT_EQ(tab->pageRows().first().id, 21);
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(LinkedinLeadsTabTest, SortSelectionAndFilters)
{
    serveLeads(45);
    LinkedinLeadsTab *tab = openTab();
    auto &ctrl = leads();

    tab->onSort(u"name"_s);
    EXPECT_TRUE(tab->ascending());
    // The first click on a column sorts upwards. Names are compared as text.
    EXPECT_EQ(tab->pageRows().first().fullNameText(), u"Lead 1"_s);
    tab->onSort(u"name"_s);
    EXPECT_FALSE(tab->ascending());
    // As text "Lead 9" is the highest; compared by number it would be the lead with the greatest
    // id.
    EXPECT_EQ(tab->pageRows().first().fullNameText(), u"Lead 9"_s);
    tab->onSort(u"name"_s);
    EXPECT_TRUE(tab->ascending());
    // A change of column starts upwards, whereas a click on the same column turns the direction
    // round.
    tab->onSort(u"hotScore"_s);
    EXPECT_EQ(tab->sortKey(), u"hotScore"_s);
    EXPECT_TRUE(tab->ascending());
    // An empty key drops the sort. The delete further down relies on this: row 0 of page 2 has to
    // be lead 21.
    tab->onSort(QString());

    // Select all on page 1; page 2's box is empty while the bar counts 20.
    tab->model()->toggleAll();
    EXPECT_EQ(ctrl.selectedLeadIds.size(), 20);
    EXPECT_TRUE(tab->model()->allRowsSelected());
    runTask(tab->goToPage(2));
    // The header box speaks for the page on view, the bar for the selection across pages, so the
    // two differ here.
    EXPECT_FALSE(tab->model()->allRowsSelected());
    EXPECT_EQ(tab->findChild<QLabel *>(u"selectedCount"_s)->text(), u"20 selected"_s);
    EXPECT_TRUE(test_support::findIcon(tab->findChild<QPushButton *>(u"exportSelected"_s), u"download"_s));
    EXPECT_TRUE(test_support::findIcon(tab->findChild<QPushButton *>(u"deselect"_s), u"close"_s));
    EXPECT_TRUE(test_support::findIcon(tab->findChild<QPushButton *>(u"deleteSelected"_s), u"delete"_s));

    // A row's delete, with the leads of page 1 selected, asks first, deletes
    // that lead alone and leaves nothing selected.
    backend.answer("DELETE", u"/ai-sdr/leads/*/"_s, Answer::noContent());
    // Row 0 of page 2 is lead 21, which is not among the selected leads 1 to 20; button 1 is
    // delete.
    clickLastAction(tab, 0, 1);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("DELETE", u"/ai-sdr/leads/21/"_s) == 1; }));
    EXPECT_EQ(questions, QStringList{u"Delete 1 lead? This cannot be undone."_s});
    // The request is counted before its removal has finished, so wait for the hub to settle before
    // reading the selection.
    ASSERT_TRUE(waitUntil([&] { return !findOrRegisterLinkedinHub().isRemoving(); }));
    // Counts deletes on any path: the wait above would not notice that the selected leads had been
    // deleted as well.
    EXPECT_EQ(std::count_if(backend.requests().cbegin(), backend.requests().cend(),
                            [](const loopback::RecordedRequest &request) { return request.method == "DELETE"; }),
              1);
    EXPECT_TRUE(ctrl.selectedLeadIds.isEmpty());
    EXPECT_FALSE(ctrl.isSelectionMode());

    // A filter goes back to page 1 and shows Clear Filter until cleared.
    const auto clearShown = [&] {
        auto *clear = tab->findChild<QPushButton *>(u"clearFilter"_s);
        return clear && clear->isVisibleTo(tab);
    };
    EXPECT_FALSE(clearShown());
    auto *source = tab->findChild<LinkedinDesktopDropdown *>(u"sourceFilter"_s);
    EXPECT_EQ(source->currentLabel(), u"Source"_s);
    source->choose(u"grow_page"_s);
    // The tab was last sent to page 2, so page 1 here shows that the filter moved it back.
    EXPECT_EQ(tab->currentPage(), 1);
    EXPECT_EQ(ctrl.filters().source, std::optional<QString>(u"grow_page"_s));
    ASSERT_TRUE(waitUntil(clearShown));
    tab->findChild<LinkedinDesktopDropdown *>(u"hotScoreFilter"_s)->choose(u"hot"_s);
    // An empty value is what the "All" entry hands on. The hot score filter chosen just before
    // must survive it.
    tab->findChild<LinkedinDesktopDropdown *>(u"sourceFilter"_s)->choose(QString());
    EXPECT_EQ(ctrl.filters().source, std::nullopt) << "All clears only its own field";
    EXPECT_EQ(ctrl.filters().hotScore, std::optional<QString>(u"hot"_s));
    ASSERT_TRUE(waitUntil(clearShown));
    EXPECT_TRUE(test_support::findIcon(tab->findChild<QPushButton *>(u"clearFilter"_s), u"close"_s));
    // It stands after the sideways strip, never cut by the strip's edge.
    EXPECT_FALSE(tab->findChild<QScrollArea *>(u"leadsFilterStrip"_s)
                     ->isAncestorOf(tab->findChild<QPushButton *>(u"clearFilter"_s)));
    tab->findChild<QPushButton *>(u"clearFilter"_s)->click();
    EXPECT_TRUE(ctrl.filters().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !clearShown(); }));

    // A value no entry has shows the dropdown's own label, unticked.
    ctrl.applyFilters(ctrl.filters().copyWith({.sdrStatus = std::optional<QString>(u"deferred"_s)}));
    auto *status = tab->findChild<LinkedinDesktopDropdown *>(u"sdrStatusFilter"_s);
    EXPECT_EQ(status->currentLabel(), u"SDR Status"_s);
    EXPECT_FALSE(status->isMatched());
    // Its menu: "All" and the eleven statuses in 36-high rows, none ticked;
    // choosing a row hands on its value and shuts the menu.
    const auto ticked = [](DtRowMenu *menu) {
        QStringList out;
        for (QAbstractButton *row : menu->rows())
            if (row->findChild<QWidget *>(u"check"_s)->isVisibleTo(row))
                out.append(row->text());
        return out;
    };
    status->click();
    ASSERT_NE(status->menu(), nullptr);
    ASSERT_EQ(status->menu()->rows().size(), 12);
    EXPECT_EQ(status->menu()->rows().first()->text(), u"All"_s);
    EXPECT_EQ(status->menu()->rows().first()->height(), 36);
    EXPECT_GE(status->menu()->width(), 180);
    EXPECT_EQ(ticked(status->menu()), QStringList());
    saveShot(*window, u"linkedin"_s, u"leads_sdr_status_menu"_s);
    // "All" is row 0, so row 9 is the ninth status.
    status->menu()->rows().at(9)->click(); // "Meeting Booked"
    TestClock::flush();
    // An object given to deleteLater goes only when its event is delivered. No event loop does
    // that between these lines, so it is done by hand before the menu is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(status->menu(), nullptr);
    // The filter holds the entry's lower-case value, not the label that the menu shows.
    EXPECT_EQ(ctrl.filters().sdrStatus, std::optional<QString>(u"meeting booked"_s));
    // Opened again, the menu has to tick the entry that matches the filter now in force.
    status->click();
    ASSERT_NE(status->menu(), nullptr);
    EXPECT_EQ(ticked(status->menu()), QStringList{u"Meeting Booked"_s});
    status->menu()->rows().first()->click();
    TestClock::flush();
    EXPECT_EQ(ctrl.filters().sdrStatus, std::nullopt);
}

// Too narrow a row scrolls the filter strip sideways: every filter keeps
// its width and none moves to a second line.
TEST_F(LinkedinLeadsTabTest, ANarrowRowScrollsTheFilterStripSideways)
{
    serveLeads(3);
    LinkedinLeadsTab *tab = openTab();
    // Narrow enough that the filters no longer fit side by side.
    window->resize(760, 600);
    auto *strip = tab->findChild<QScrollArea *>(u"leadsFilterStrip"_s);
    ASSERT_NE(strip, nullptr);
    // The scroll bar's maximum stays 0 while everything fits, so a value above it proves that the
    // strip overflows.
    ASSERT_TRUE(waitUntil([&] { return strip->horizontalScrollBar()->maximum() > 0; }));
    auto *status = tab->findChild<LinkedinDesktopDropdown *>(u"sdrStatusFilter"_s);
    auto *last = tab->findChild<LinkedinDesktopDropdown *>(u"lastContactFilter"_s);
    ASSERT_TRUE(status && last);
    // The full widths: a layout that squeezed the filters to fit would fail here.
    EXPECT_EQ(status->width(), 140);
    EXPECT_EQ(last->width(), 150);
    EXPECT_EQ(status->y(), last->y()) << "one line";

    // A filter chosen at the strip's far end keeps the strip there, the
    // filters themselves and the search field's focus.
    auto *search = tab->findChild<DtSearchBar *>(u"leadSearch"_s);
    ASSERT_NE(search, nullptr);
    // The filter may leave no lead to show: the strip is the page checked.
    EXPECT_TRUE(keepsPlace({.page = strip,
                            .field = search,
                            .typed = u"an"_s,
                            .reload = [&] {
                                // Choosing a value is the reload under test. The flush and the
                                // deferred deletes let any rebuilding happen before the place is
                                // compared.
                                last->choose(u"7d"_s);
                                TestClock::flush();
                                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                            },
                            .landed = [&] { return last->current() == u"7d"_s; }}));
    // The same object, not just an equal one: the strip must not have been rebuilt around the
    // choice.
    EXPECT_EQ(tab->findChild<LinkedinDesktopDropdown *>(u"lastContactFilter"_s), last);
    EXPECT_EQ(last->current(), u"7d"_s);
}

// A refresh that finds one lead more keeps the search as typed and the
// table where the reader had scrolled it.
TEST_F(LinkedinLeadsTabTest, ARefreshKeepsTheSearchAndTheTablesPlace)
{
    serveLeads(30);
    LinkedinLeadsTab *tab = openTab();
    window->resize(1280, 600);
    // A low window makes 20 rows overflow; with nothing to scroll there would be no place to keep.
    ASSERT_TRUE(waitUntil([&] { return tab->table()->isVisible() && tab->table()->scrollView()->verticalScrollBar()->maximum() > 0; }));
    // Takes over from the handler of 30 leads, so the refresh finds one lead more.
    serveLeads(31);
    EXPECT_TRUE(keepsPlace({.page = tab,
                            .field = tab->findChild<DtSearchBar *>(u"leadSearch"_s),
                            .typed = u"Lead"_s,
                            .reload = [&] {
                                runTask(leads().onRefresh());
                                TestClock::flush();
                            }}));
}

TEST_F(LinkedinLeadsTabTest, JourneyCellOpensItsDialogs)
{
    serveLeads(2);
    LinkedinLeadsTab *tab = openTab();
    QStringList opened;
    // The tab's three openers are replaced by recorders, which note the kind of dialog and the
    // lead's id instead of opening anything.
    tab->openChat = [&](QWidget *, const LinkedinLeadModel &lead) { opened.append(u"chat %1"_s.arg(lead.id)); };
    tab->openMonitor = [&](QWidget *, const LinkedinLeadModel &lead) { opened.append(u"monitor %1"_s.arg(lead.id)); };
    tab->openJourney = [&](QWidget *, const LinkedinLeadModel &lead) { opened.append(u"journey %1"_s.arg(lead.id)); };
    ASSERT_TRUE(waitUntil([&] { return tab->table()->isVisible(); }));
    QTableView *view = tab->table()->scrollView();
    // Found by its key, so the test holds if columns are moved.
    int journey = -1;
    for (int c = 0; c < tab->model()->columns(); ++c) {
        if (tab->model()->columnInfo(c).key == u"journey"_s)
            journey = c;
    }
    ASSERT_GE(journey, 0);
    // Icon 0 is the invite-state mark and no button; the four after it are chat, refresh, monitor
    // and journey.
    for (int icon : {1, 2, 3, 4}) {
        const QRect cell = view->visualRect(tab->model()->index(1, journey));
        // The icons start 23 pixels into the cell, in steps of 28, and the last 8 goes inside the
        // icon. Icon 2 is thus clicked at 23 + 56 + 8 = 87.
        const QPoint at(cell.left() + 15 + 8 + icon * 28 + 8, cell.center().y());
        // Checks the aim before the click, so a changed layout fails here and not as a puzzling
        // list of dialogs.
        EXPECT_EQ(LinkedinLeadsTab::journeyIconAt(at.x() - cell.left()), icon);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    EXPECT_EQ(opened, (QStringList{u"chat 2"_s, u"monitor 2"_s, u"journey 2"_s})) << "refresh opens nothing";

    // A click on the row away from its buttons opens the lead's contact (this
    // one has none, and says so): the invite-state mark, the room beside the
    // journey icons and beside the two last-action buttons.
    const QString noContact = u"This LinkedIn lead has not been imported as a CRM contact yet."_s;
    EXPECT_FALSE(toasts->texts.contains(noContact)) << "the journey icons open their dialogs only";
    // Scrolls to the column first, since the last-action cell may lie outside the visible part of
    // the table.
    const auto cellOf = [&](int column) {
        const QModelIndex index = tab->model()->index(1, column);
        view->scrollTo(index);
        return view->visualRect(index);
    };
    const int actions = tab->model()->columns() - 1;
    const struct {
        const char *where;
        int column;
        int x; // from the cell's left edge
    } rowClicks[] = {
        {"invite-state mark", journey, 15 + 8 + 10},
        {"beside the journey icons", journey, 15 + 8 + 5 * 28 + 12},
        {"beside the last-action buttons", actions, 15 + 2 * 24 + 10 + 12},
    };
    // The three clicks give the same toast text, so each one has to raise the count above what was
    // seen before it.
    qsizetype told = 0;
    for (const auto &click : rowClicks) {
        SCOPED_TRACE(click.where);
        const QRect cell = cellOf(click.column);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + click.x, cell.center().y()));
        EXPECT_TRUE(waitUntil([&] { return toasts->texts.count(noContact) > told; }));
        told = toasts->texts.count(noContact);
    }
    EXPECT_EQ(opened.size(), 3) << "no dialog opened by a row click";

    // The first icon tells the invite's state; the other four are fixed.
    const QStringList rest{u"chat"_s, u"refresh"_s, u"eye_line"_s, u"git-fork-line"_s};
    const struct {
        QJsonObject lead;
        QString first;
    } states[] = {
        {{}, u"timer"_s},
        {{{u"invite_sent_at"_s, u"2024-03-01T10:00:00Z"_s}}, u"send_icon"_s},
        {{{u"invite_sent_at"_s, u"2024-03-01T10:00:00Z"_s}, {u"connected_at"_s, u"2024-03-02T10:00:00Z"_s}},
         u"person_add"_s},
    };
    // With both dates set, the connected icon wins over the sent one, as in the invite-state rule.
    for (const auto &state : states)
        EXPECT_EQ(LinkedinLeadsTab::journeyIconNames(leadOf(state.lead)), QStringList{state.first} + rest);
}

TEST(LinkedinJourney, EventsAndBoldRuns)
{
    // Even a lead with few fields has two events. The date is the one written in the text, March
    // 4, though 23:30 UTC is the next day further east.
    const LinkedinLeadModel minimal = leadOf({{u"full_name"_s, u"Ann"_s},
                                              {u"company"_s, u"Acme"_s},
                                              {u"created_at"_s, u"2025-03-04T23:30:00Z"_s}});
    auto events = linkedin_journey::events(minimal);
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events.at(0).text, u"We discovered **Ann** — Acme on 2025-03-04."_s);

    // Has what each optional event needs, and leaves out the company and the creation date to show
    // the gaps they leave in the first sentence. The asterisk in the name tests the bold marks.
    const LinkedinLeadModel full = leadOf({{u"full_name"_s, u"A*n"_s},
                                           {u"location"_s, u"Oslo"_s},
                                           {u"latest_comment"_s, u"Great"_s},
                                           {u"invite_sent_at"_s, u"2025-03-05T10:00:00Z"_s},
                                           {u"connected_at"_s, u"soon"_s},
                                           {u"crm_record_id"_s, 42},
                                           {u"messaged_at"_s, u"x"_s},
                                           {u"last_reply_at"_s, u"2025-03-09"_s}});
    events = linkedin_journey::events(full);
    ASSERT_EQ(events.size(), 8);
    QStringList icons;
    for (const auto &event : events)
        icons << event.icon;
    // The events come in a fixed order, whatever their dates; the icons stand for them here.
    EXPECT_EQ(icons, (QStringList{u"globe"_s, u"clipboard"_s, u"chat"_s, u"person_add"_s, u"circle_check"_s,
                                  u"clipboard_check"_s, u"send_icon"_s, u"message_check"_s}));
    EXPECT_EQ(events.at(0).text, u"We discovered **A*n** — , Oslo on —."_s);
    EXPECT_EQ(events.at(2).text,
              u"An AI comment was prepared for their latest post but hasn't been published yet: \"Great\""_s);
    EXPECT_EQ(events.at(3).text, u"We sent **A*n** a LinkedIn connection request on March 5, 2025."_s);
    // A date that cannot be read is put into the sentence as it came.
    EXPECT_TRUE(events.at(4).text.contains(u"request on soon."_s));
    EXPECT_TRUE(events.at(5).text.endsWith(u"(record #42)."_s));
    // An empty connected_at adds no event, which leaves the basic two.
    EXPECT_EQ(linkedin_journey::events(leadOf({{u"connected_at"_s, u""_s}})).size(), 2);

    // The dialog draws each event's icon on its tinted badge.
    LinkedinAiJourneyDialog dialog(full);
    for (const QString &name : icons + QStringList{u"ai_icon"_s, u"close"_s})
        EXPECT_TRUE(test_support::findIcon(&dialog, name)) << name.toStdString();
    saveShot(dialog, u"linkedin"_s, u"ai_journey_dialog"_s, QSize(540, 720));
    auto *close = dialog.findChild<CustomTextButton *>(u"journeyDone"_s);
    ASSERT_TRUE(close) << "\"Close\" is the kit's text button";
    bool closed = false;
    QObject::connect(&dialog, &DialogContent::finished, &dialog, [&closed] { closed = true; });
    close->click();
    EXPECT_TRUE(closed);
    // The gradient strip along the top follows the dialog's rounded corners.
    QWidget *strip = dialog.findChild<QWidget *>(u"journeyTopStrip"_s);
    ASSERT_TRUE(strip);
    QImage drawn(strip->size(), QImage::Format_ARGB32_Premultiplied);
    // Starts fully transparent, so the alpha of a pixel tells only what the strip itself painted.
    drawn.fill(Qt::transparent);
    // The empty flags matter: by default render() also draws the window background, which could
    // fill the very corner being checked.
    strip->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_LT(qAlpha(drawn.pixel(0, 0)), 128) << "a square corner";
    // The middle of the strip must be solid, or an unpainted strip would pass the corner check
    // too.
    EXPECT_EQ(qAlpha(drawn.pixel(drawn.width() / 2, 1)), 255);

    using S = linkedin_journey::Segment;
    EXPECT_EQ(linkedin_journey::boldSegments(u"We sent **Ann** a note"_s),
              (QList<S>{{u"We sent "_s, false}, {u"Ann"_s, true}, {u" a note"_s, false}}));
    // A run with an asterisk inside is not taken as bold, so its marks stay in the text; the same
    // goes for a pair of marks with nothing between them.
    EXPECT_EQ(linkedin_journey::boldSegments(u"**A*n**"_s), (QList<S>{{u"**A*n**"_s, false}}));
    EXPECT_EQ(linkedin_journey::boldSegments(u"****"_s), (QList<S>{{u"****"_s, false}}));
    // HTML tags are plain text here; only the double asterisks have a meaning.
    EXPECT_EQ(linkedin_journey::boldSegments(u"<b>x</b> **y**"_s),
              (QList<S>{{u"<b>x</b> "_s, false}, {u"y"_s, true}}));
}

TEST_F(LinkedinLeadsTabTest, PauseOrResumeShowsPlayForAPausedAgentAndSendsTheOpposite)
{
    // Two leads that differ in the paused flag, so that one table shows both marks.
    QJsonObject paused = leadJson(1, 1);
    paused.insert(u"agent_paused"_s, true);
    backend.answer("GET", kLeadsPath, Answer::json(leadsPage({paused, leadJson(2, 1)}, 2)));
    LinkedinLeadsTab *tab = openTab();
    window->resize(1280, 720);
    ASSERT_TRUE(waitUntil([&] { return tab->table()->isVisible(); }));
    QTableView *view = tab->table()->scrollView();
    // The toggle's mark: green on the paused lead's row, amber on the other.
    const auto markColour = [&](int row) {
        // The cell is scrolled into view before the grab, so that the picture and the rectangle
        // agree.
        const QRect cell = lastActionCell(tab, row);
        const QImage shot = view->viewport()->grab().toImage();
        int x = 0;
        while (LinkedinLeadsTab::lastActionAt(x) != 0)
            ++x;
        // The most saturated pixel stands for the mark's colour, since smoothed edges and a plain
        // background are paler than the icon itself.
        QColor strongest;
        for (int dx = 0; dx < 24; ++dx) {
            for (int dy = -7; dy <= 7; ++dy) {
                // The grabbed image is in device pixels and the cell in logical ones, so the point
                // is scaled.
                const QColor c = shot.pixelColor(QPoint(cell.left() + x + dx, cell.center().y() + dy) * shot.devicePixelRatio());
                if (!strongest.isValid() || c.hsvSaturation() > strongest.hsvSaturation())
                    strongest = c;
            }
        }
        return strongest;
    };
    const QColor play = markColour(0);
    const QColor pause = markColour(1);
    // Only hues are compared, about 142 degrees for the green and 38 for the amber, so 8 degrees
    // of tolerance cannot confuse the two.
    EXPECT_NEAR(play.hueF() * 360, QColor(0x22, 0xC5, 0x5E).hueF() * 360, 8) << play.name().toStdString();
    EXPECT_NEAR(pause.hueF() * 360, QColor(0xF5, 0x9E, 0x0B).hueF() * 360, 8) << pause.name().toStdString();

    QJsonObject resumed = paused;
    resumed.insert(u"agent_paused"_s, false);
    // Answered before the click, since the click sends the request at once.
    backend.answer("PATCH", kLeadsPath + u"1/"_s, Answer::json(resumed));
    clickLastAction(tab, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PATCH", kLeadsPath + u"1/"_s) == 1; }));
    // The body holds this one field, with the opposite of the lead's present state.
    EXPECT_EQ(backend.requestsTo("PATCH", kLeadsPath + u"1/"_s).first().body, R"({"agent_paused":false})");
    // The request arrives before its answer has been applied, so the changed lead has to be waited
    // for separately.
    ASSERT_TRUE(waitUntil([&] { return !leads().leads().first().agentPaused; }));
    saveShot(*window, u"linkedin"_s, u"leads_pause_resume"_s);
}
