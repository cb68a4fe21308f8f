// The small-screen deal page: it never shows another deal's header, its
// delete acts on this deal only, the activity tab's custom log, "You" by
// the performer's id, and the partner allocation.

#include "tests/support/shown_icons.h"
#include "tests/app/deals/deals_fixture.h"
#include "tests/support/keeps_place.h"

#include "app/lists/table/dt_load_error.h"
#include "app/core/session_cache.h"
#include "app/deals/mobile/deal_detail_screen.h"
#include "app/deals/page/deal_profile_screen_desktop.h"
#include "app/lead_screens/mobile/lead_log_entry_view.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/styled_text.h"
#include "app/ui_kit/widgets/kept_section.h"
#include "app/ui_kit/widgets/pinned_sections.h"
#include "app/lead_screens/mobile/lead_mobile_parts.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/small_list_elements.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/screen_shots.h"
#include "tests/support/test_clock.h"
#include "tests/support/page_window.h"
#include "tests/support/shown_text.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Each test scripts the loopback backend's answers, opens the deal page in a window and waits for
// its state, then checks the widgets and the recorded requests. The page and its sheets work
// through the one DealsController held by the Locator, so a test also reads or sets that
// controller to see or steer the page. Answers must be in place before the page or a button asks
// for them, and a later answer for the same method and path takes over from the earlier one.
// Requests pile up through a test, so reloads are judged by counts taken before and after a step.
QJsonObject mobileDeal(qint64 id, bool withAmount = true)
{
    // The stage value matches the option the fixture's SetUp serves, which is how the header can
    // read "Won". The two people differ in their email: the contact's is blank and the lead's is
    // filled, and the check of the email fallback rests on that.
    QJsonObject deal{
        {u"id"_s, id}, {u"deal_name"_s, u"big summer deal %1"_s.arg(id)}, {u"deal_stage"_s, u"won"_s},
        {u"contact_data"_s, QJsonObject{{u"id"_s, 4}, {u"name"_s, u"Ana"_s}, {u"email"_s, u""_s}}},
        {u"lead_data"_s, QJsonObject{{u"id"_s, 8}, {u"name"_s, u"Lee"_s}, {u"email"_s, u"lee@lead.example"_s}}},
    };
    // Without an amount the key is absent altogether, neither zero nor null. Deal 8 is served this
    // way, and its header must then read "Amount: N/A".
    if (withAmount)
        deal.insert(u"deal_amount"_s, 1234567);
    return deal;
}

// Builds a log reply with a single entry. The performer's id and name are set apart so that a test
// can make them disagree: id 11 with the name "Someone Else" is the user's own entry once
// SessionCache::userId is 11.
QJsonObject logsOf(qint64 dealId, qint64 performerId, const QString &performer)
{
    // The deal's id stands beside the entries, so a reply can name a deal other than the one on
    // show. The entries sit under "logs", the key the reload test reads to add a second one.
    return QJsonObject{{u"deal_id"_s, dealId},
                       {u"logs"_s, QJsonArray{QJsonObject{{u"action"_s, u"deal_created"_s},
                                                          {u"deal_name"_s, u"Deal"_s},
                                                          {u"timestamp"_s, u"2025-01-02T10:00:00Z"_s},
                                                          {u"performed_by"_s, QJsonObject{{u"id"_s, performerId},
                                                                                          {u"name"_s, performer}}}}}}};
}

// Gives each test a started deals controller and a bare window to put the page in. Deals 7 and 8
// are always served, the first with an amount and the second without; other ids are answered by
// the tests that use them.
class DealDetailScreenTest : public DealsTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        DealsTest::SetUp();
        backend.answer("GET", u"/deals/deal_stage/"_s, Answer::json(QJsonArray{dealOption(u"won"_s, u"Won"_s, 1)}));
        backend.answer("GET", u"/deals/7/"_s, Answer::json(mobileDeal(7)));
        backend.answer("GET", u"/deals/8/"_s, Answer::json(mobileDeal(8, false)));
        // The reply names deal 7 even when the page asks for deal 8's log. The first test leans on
        // this: the entry must not appear under deal 8, whose activity box shows its empty picture
        // instead.
        backend.answer("GET", u"/deals/get_deal_logs/"_s, Answer::json(logsOf(7, 11, u"Someone Else"_s)));
        openPageWindow(QSize(420, 860));
        // Started last, so that whatever it asks for finds the answers above.
        startDeals();
    }
    void TearDown() override
    {
        // The window and the pages in it go first, while what DealsTest::SetUp made still stands.
        closePageWindow();
        // The session cache is static and outlives a test; an id left at 11 would make that
        // performer's entries the user's own in the next one.
        SessionCache::userId = 0;
        DealsTest::TearDown();
    }
    DealsController &deals() { return platform::Locator::instance().find<DealsController>(); }

    // Returns without waiting for the load, so a caller must wait on state() before it reads the
    // deal. The layout hands the page to the window, which destroys it at the end unless the test
    // deletes it sooner.
    DealDetailScreen *open(qint64 id)
    {
        auto *page = new DealDetailScreen({{u"id"_s, id}});
        window->layout()->addWidget(page);
        window->show();
        return page;
    }
    // The About sheet of deal 7 opened over `page`: its Save, once it shows.
    QAbstractButton *openAboutSheet(QWidget *page)
    {
        // The context is a parameter and not a capture: a coroutine keeps its parameters in its
        // own frame, while captures live in the lambda object, which is gone once this statement
        // ends. The task starts at once and runs on though its handle is dropped. The saved
        // callback is a local for the same reason, so it lasts as long as the sheet is awaited.
        [](QWidget *context) -> QCoro::Task<void> {
            const auto onSaved = [] {};
            co_await showDealAboutSheet(context, 7, onSaved);
        }(page);
        // Stays null when the sheet does not show in time, because the result of the wait is not
        // looked at. Callers must check the pointer before they press it.
        QAbstractButton *save = nullptr;
        waitUntil([&] { return (save = window->findChild<QAbstractButton *>(u"dealSheetSave"_s)) != nullptr; });
        return save;
    }
    void shot(const QString &name)
    {
        saveShot(*window, u"deals"_s, u"deal_detail_"_s + name);
    }
};

// Opens two deals one after the other on the same controller, so the second page starts while the
// controller has already been filled by the first.
TEST_F(DealDetailScreenTest, AnotherDealShowsThePlaceholderUntilItArrives)
{
    DealDetailScreen *first = open(7);
    ASSERT_TRUE(waitUntil([&] { return first->state() == DealDetailScreen::State::Deal; }));
    // The stage is shown by its option's label, not by its value "won", and the priority reads N/A
    // because the deal carries none.
    EXPECT_EQ(first->headerLine(), u"Amount: $1234567  Stage: Won  Priority: N/A"_s);
    // The contact's e-mail is blank: the lead's is used.
    EXPECT_EQ(deal_mobile::emailOf(*deals().dealDetail()), std::optional<QString>(u"lee@lead.example"_s));
    ASSERT_TRUE(waitUntil([&] { return !deals().isLoadingLogs(); }));
    shot(u"overview"_s);
    // The contact panel heads its rows with the contact's name in bold.
    QStringList headings;
    for (QLabel *heading : first->overviewTab()->findChildren<QLabel *>(u"panelHeading"_s)) {
        headings << heading->text();
        EXPECT_GE(heading->font().weight(), QFont::Bold);
    }
    EXPECT_EQ(headings, QStringList{u"Ana"_s});
    delete first;

    DealDetailScreen *second = open(8);
    EXPECT_EQ(deals().currentDealId(), std::optional<qint64>(8));
    // Nothing has waited since the page was made, so deal 8's answer cannot have been handled yet.
    // This is the moment at which a header left from deal 7 would show.
    EXPECT_EQ(second->state(), DealDetailScreen::State::Loading); // never deal 7's header
    ASSERT_TRUE(waitUntil([&] { return second->state() == DealDetailScreen::State::Deal; }));
    EXPECT_TRUE(second->headerLine().startsWith(u"Amount: N/A"_s));
    EXPECT_EQ(second->overviewTab()->sectionActions(),
              (QStringList{u"Data Highlights"_s, u"About Deal: Edit"_s, u"Business Record Data: Edit"_s,
                           u"Companies: Add"_s, u"Contacts: Edit"_s}));
    // No company: its panel shows the large business picture over its line;
    // no entries of this deal's log: the activity picture fills the box.
    EXPECT_NE(test_support::findIcon(second->overviewTab(), u"building"_s), nullptr);
    // Waits for both: the log load must have ended and the picture must be there. The picture
    // alone could belong to a moment before the log had answered.
    EXPECT_TRUE(waitUntil([&] { return !deals().isLoadingLogs() && test_support::findIcon(second->overviewTab(), u"activity"_s); }));
    shot(u"overview_no_logs"_s);
}

// A 404 means there is no such deal and leads to the Empty state. Any test of a server failure
// needs another status, as the 500 in the next test, which leads to Failed.
TEST_F(DealDetailScreenTest, AFailedLoadShowsTheEmptyState)
{
    backend.answer("GET", u"/deals/9/"_s, Answer::detail(404, u"Not found."_s));
    DealDetailScreen *page = open(9);
    ASSERT_TRUE(waitUntil([&] { return page->state() == DealDetailScreen::State::Empty; }));
}

TEST_F(DealDetailScreenTest, ALoadThatFailedIsToldWithRetryNotAsNoDeals)
{
    backend.answer("GET", u"/deals/9/"_s, Answer::detail(500, u"down"_s));
    DealDetailScreen *page = open(9);
    ASSERT_TRUE(waitUntil([&] { return page->state() == DealDetailScreen::State::Failed; }));
    auto *failed = page->findChild<DtLoadErrorPanel *>();
    ASSERT_NE(failed, nullptr);
    // The reason shown is the server's own detail text, not a general phrase.
    EXPECT_EQ(failed->reason(), u"down"_s);
    // The good answer must be in place before the press, since Retry asks the same address again.
    backend.answer("GET", u"/deals/9/"_s, Answer::json(mobileDeal(9)));
    failed->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->state() == DealDetailScreen::State::Deal; }));
}

// Follows a delete from the menu through the confirmation to a refused request.
TEST_F(DealDetailScreenTest, DeleteActsOnThisDealOnlyAndStaysOnARefusal)
{
    // A selection of other deals is already in the shared controller, as a list could have left
    // it. The page must replace it with its own deal, or the delete would go to deals 1 and 2.
    deals().selectedDealIds.assignAll({1, 2});
    backend.answer("DELETE", u"/deals/7/"_s, Answer::detail(500, u"boom"_s));
    DealDetailScreen *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == DealDetailScreen::State::Deal; }));
    // The header's "more" menu: blue dots, one red entry "Delete deal".
    auto *more = page->findChild<MoreMenuButton *>();
    ASSERT_NE(more, nullptr);
    ASSERT_EQ(more->items().size(), 1);
    EXPECT_EQ(more->items().first().label, u"Delete deal"_s);
    EXPECT_TRUE(more->items().first().destructive);
    // Reads the icon's colour from its first fully opaque pixel, row by row. Half-transparent edge
    // pixels are passed over because their colour is not exact. With no opaque pixel the colour
    // stays invalid and the comparison below fails.
    const QImage dots = more->icon().pixmap(20, 20).toImage();
    QColor ink;
    for (int y = 0; y < dots.height() && !ink.isValid(); ++y)
        for (int x = 0; x < dots.width() && !ink.isValid(); ++x)
            if (dots.pixelColor(x, y).alpha() == 255)
                ink = dots.pixelColor(x, y);
    EXPECT_EQ(ink, QColor(0x21, 0x96, 0xF3));
    const QList<QAbstractButton *> entries = more->openMenu();
    ASSERT_EQ(entries.size(), 1);
    entries.first()->click();
    QPushButton *confirm = nullptr;
    // The whole text is compared, so the menu entry "Delete deal" is not taken for the dialog's
    // "Delete" button.
    ASSERT_TRUE(waitUntil([&] {
        for (auto *button : window->findChildren<QPushButton *>())
            if (button->text() == u"Delete"_s && button->isVisible())
                confirm = button;
        return confirm != nullptr;
    }));
    // Read before the confirmation is pressed: the selection is already narrowed to this deal when
    // the dialog stands open.
    EXPECT_EQ(deals().selectedDealIds(), QList<qint64>{7});
    confirm->click();
    // The request must be seen first, because isDeleting() is also false before the delete has
    // begun. Only with both parts true has the refusal been dealt with.
    ASSERT_TRUE(waitUntil([&] { return !backend.requestsTo("DELETE", u"/deals/7/"_s).isEmpty() && !deals().isDeleting(); }));
    EXPECT_TRUE(backend.requestsTo("DELETE", u"/deals/1/"_s).isEmpty());
    EXPECT_TRUE(deals().errorMessage().contains(u"1 failed"_s));
    EXPECT_TRUE(window->findChild<DealDetailScreen *>()); // still open
}

// A refused log load is never "No activity yet" or "No activity logs yet":
// the overview's activity box and the activity tab show the failure with
// Retry, which loads the log again.
TEST_F(DealDetailScreenTest, ARefusedLogLoadShowsTheFailureWithRetry)
{
    // Only the log is refused; the deal itself still loads. The page therefore reaches its Deal
    // state, and the failure has to show inside the sections that list the log.
    backend.answer("GET", u"/deals/get_deal_logs/"_s, Answer::detail(503, u"logs down"_s));
    DealDetailScreen *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == DealDetailScreen::State::Deal && !deals().isLoadingLogs(); }));
    auto *inOverview = page->overviewTab()->findChild<DtSectionFailure *>(u"dealLogsFailure"_s);
    ASSERT_TRUE(inOverview);
    EXPECT_EQ(inOverview->reason(), u"logs down"_s);
    EXPECT_TRUE(test_support::labelsShowing(page->overviewTab(), u"No activity yet"_s).isEmpty());
    // The tabs are chosen by index: 2 is the activity tab and 0 the overview.
    page->tabBar()->setCurrentIndex(2);
    DealActivityLogsTab *tab = page->activityTab();
    auto *inTab = tab->findChild<DtSectionFailure *>(u"dealLogsFailure"_s);
    ASSERT_TRUE(inTab);
    EXPECT_TRUE(test_support::labelsShowing(tab, u"No activity logs yet"_s).isEmpty());
    shot(u"activity_failed"_s);

    backend.answer("GET", u"/deals/get_deal_logs/"_s, Answer::json(logsOf(7, 11, u"Someone Else"_s)));
    // Pressing Retry in the tab is enough to fill it; the failure panel in the overview is not
    // touched.
    inTab->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return tab->entryCount() == 1; }));
}

TEST_F(DealDetailScreenTest, TheActivityTabPostsACustomLogAndMarksOwnEntriesById)
{
    // The served entry is by id 11 under the name "Someone Else", while the session's name is
    // another one. A match by name would therefore fail, and only the id can mark the entry as the
    // user's own.
    SessionCache::userId = 11;
    SessionCache::userName = u"Another Name"_s;
    DealDetailScreen *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == DealDetailScreen::State::Deal && !deals().isLoadingLogs(); }));
    page->tabBar()->setCurrentIndex(2);
    DealActivityLogsTab *tab = page->activityTab();
    ASSERT_TRUE(waitUntil([&] { return tab->entryCount() == 1; }));
    auto *entry = tab->findChild<lead_mobile::LeadLogEntryView *>();
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isOwn()); // the same id, whatever the name
    // The user's own bubble keeps its sentence and tag to the right.
    EXPECT_TRUE(entry->findChild<AppHtmlView *>(u"description"_s)->options().alignment & Qt::AlignRight);
    auto *bubble = entry->findChild<QWidget *>(u"bubble"_s);
    auto *tag = bubble->findChild<QWidget *>(u"tag"_s);
    // A loose bound that does not hang on font sizes: in a bubble 300 wide the tag must start
    // beyond 100, which a tag kept at the left edge would not.
    EXPECT_GT(tag->geometry().left(), bubble->width() / 3);
    EXPECT_TRUE(test_support::findIcon(tab, u"send_icon"_s));

    // Spaces alone count as empty, so the submit ends without a request. The single post counted
    // further down also shows that this try sent nothing later.
    tab->input()->setText(u"   "_s);
    runTask(tab->submitCustomLog());
    EXPECT_TRUE(backend.requestsTo("POST", u"/deals/custom_log/"_s).isEmpty());

    // The delay holds the answer back long enough for the sending state to be seen.
    backend.answer("POST", u"/deals/custom_log/"_s,
                   Answer::json(QJsonObject{{u"ok"_s, true}}, 201).withDelay(std::chrono::milliseconds(300)));
    tab->input()->setText(u" Called the buyer "_s);
    // The task is kept and not awaited here, so the test can look at the button in between; it is
    // run to its end once the checks are done.
    auto posting = tab->submitCustomLog();
    // While it posts the send button shows a spinner in its icon's place and takes no press.
    ASSERT_TRUE(waitUntil([&] { return buttonSpinner(tab->sendButton()) != nullptr; }));
    EXPECT_TRUE(tab->sendButton()->icon().isNull());
    EXPECT_FALSE(tab->sendButton()->isEnabled());
    shot(u"activity_sending"_s);
    runTask(std::move(posting));
    EXPECT_EQ(buttonSpinner(tab->sendButton()), nullptr);
    EXPECT_FALSE(tab->sendButton()->icon().isNull());
    const auto posts = backend.requestsTo("POST", u"/deals/custom_log/"_s);
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts.first().jsonObject().value(u"message"_s), u"Called the buyer"_s);
    EXPECT_EQ(posts.first().jsonObject().value(u"deal_id"_s).toInteger(), 7);
    // The field is emptied after a post that succeeded.
    EXPECT_TRUE(tab->input()->text().isEmpty());
    shot(u"activity"_s);
}

TEST_F(DealDetailScreenTest, AllocatingSendsThisDealAndReloadsIt)
{
    DealDetailScreen *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == DealDetailScreen::State::Deal; }));
    backend.answer("PUT", u"/deals/bulk_assign/"_s, Answer::json(QJsonObject{}, 200));
    const int loadsBefore = int(backend.requestsTo("GET", u"/deals/7/"_s).size());
    // The task ends only after the reload has been asked for, which is why the load count can be
    // compared right after it without a wait.
    runTask(page->allocationTab()->assignPartners({3, 4, 5}));
    const auto puts = backend.requestsTo("PUT", u"/deals/bulk_assign/"_s);
    ASSERT_EQ(puts.size(), 1);
    const QJsonObject body = puts.first().jsonObject();
    // The two lists differ in shape: each deal is wrapped in an object with its id, while the
    // partners are plain numbers.
    EXPECT_EQ(body.value(u"deal_ids"_s).toArray(), (QJsonArray{QJsonObject{{u"id"_s, 7}}}));
    EXPECT_EQ(body.value(u"partners_id"_s).toArray(), (QJsonArray{3, 4, 5}));
    EXPECT_EQ(int(backend.requestsTo("GET", u"/deals/7/"_s).size()), loadsBefore + 1);

    // The reloaded partner's card names the partner user in bold.
    QJsonObject allocated = mobileDeal(7);
    allocated.insert(u"partners_data"_s, QJsonObject{{u"user_name"_s, u"Nair"_s}, {u"business_name"_s, u"Nair Co"_s}});
    backend.answer("GET", u"/deals/7/"_s, Answer::json(allocated));
    // Loads the deal through the controller, with no action on the page. The card must appear
    // because the page follows the controller's deal.
    runTask(deals().fetchDealDetail(7));
    QLabel *name = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (name = page->allocationTab()->findChild<QLabel *>(u"partnerName"_s)) != nullptr; }));
    EXPECT_EQ(name->text(), u"Nair"_s);
    EXPECT_GE(name->font().weight(), QFont::Bold);
}

// Presses the same Save button twice, first with choices missing and then with all of them made,
// so the refused press must leave the sheet open.
TEST_F(DealDetailScreenTest, TheAboutSheetAsksForEveryChoiceThenSavesAndReloads)
{
    DealDetailScreen *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == DealDetailScreen::State::Deal; }));
    QAbstractButton *save = openAboutSheet(page);
    ASSERT_NE(save, nullptr);
    saveSettledShot(*window, u"deals"_s, u"deal_detail_about_sheet"_s); // once the sheet has slid in
    // The deal has no pipeline, owner, type, priority, source or date.
    EXPECT_EQ(deals().dealNameController(), u"big summer deal 7"_s);
    save->click();
    TestClock::flush();
    EXPECT_TRUE(backend.requestsTo("PUT", u"/deals/7/"_s).isEmpty());

    // The stage is not set here because it came with the deal; the body must send it as the value
    // "won", though the form works with labels.
    deals().selectedPipeline.set(u"Sales"_s);
    deals().selectedDealOwner.set(u"Priya"_s);
    for (auto *value : {&deals().selectedDealType, &deals().selectedPriority, &deals().selectedReferralSource})
        value->set(u"Won"_s);
    deals().closedDateController.set(u"05-03-2025"_s);
    // Typed with a thousands comma, which must be dropped: "12,500" is sent as the number 12500.
    deals().dealAmountController.set(u"12,500"_s);
    backend.answer("PUT", u"/deals/7/"_s, Answer::json(mobileDeal(7)));
    // Counted before the press, because the page has already loaded the deal at least once and
    // only a further load proves the reload.
    const int loadsBefore = int(backend.requestsTo("GET", u"/deals/7/"_s).size());
    save->click();
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("PUT", u"/deals/7/"_s).size() == 1; }));
    const QJsonObject body = backend.requestsTo("PUT", u"/deals/7/"_s).first().jsonObject();
    EXPECT_EQ(body.value(u"deal_amount"_s).toInteger(), 12500);
    EXPECT_EQ(body.value(u"deal_stage"_s), u"won"_s);
    EXPECT_EQ(body.value(u"partners"_s), u"Priya"_s);
    ASSERT_TRUE(waitUntil([&] { return int(backend.requestsTo("GET", u"/deals/7/"_s).size()) > loadsBefore; }));
}

// A sheet's save that answers once its sheet was dragged away and another
// deal opened reloads nothing over that deal: its page shows it, never a
// spinner left by the other deal's reload.
TEST_F(DealDetailScreenTest, ASaveAnsweredOnceAnotherDealShowsLeavesThatDealsPage)
{
    TestClock clock; // the save answers when the test moves time on
    DealDetailScreen *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == DealDetailScreen::State::Deal; }));
    QAbstractButton *save = openAboutSheet(page);
    ASSERT_NE(save, nullptr);
    deals().selectedPipeline.set(u"Sales"_s);
    deals().selectedDealOwner.set(u"Priya"_s);
    for (auto *value : {&deals().selectedDealType, &deals().selectedPriority, &deals().selectedReferralSource})
        value->set(u"Won"_s);
    deals().closedDateController.set(u"05-03-2025"_s);
    backend.answer("PUT", u"/deals/7/"_s, Answer::json(mobileDeal(7)).withDelay(std::chrono::milliseconds(500)));
    save->click();
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("PUT", u"/deals/7/"_s).size() == 1; }));
    // The order matters from here on: the sheet closes, its page goes and deal 8 opens, all while
    // the save's answer is still held back by the clock.
    platform::OverlayHost::of(window.get())->closeAllLayers(); // dragged away while it saves
    settleAnimations();
    delete page;

    DealDetailScreen *other = open(8);
    ASSERT_TRUE(waitUntil([&] { return other->state() == DealDetailScreen::State::Deal && !deals().isLoadingLogs(); }));
    // Taken once deal 8 has settled and before the answer is let go, so any further load of deal 7
    // can only come from the finished save.
    const qsizetype asked = backend.requestsTo("GET", u"/deals/7/"_s).size();
    clock.step(500);
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() == backend.requests().size(); }));
    QTest::qWait(50); // the answer reaches the sheet's task, and what it asks for is answered
    // Waits once more because the save's end may itself have sent requests. Checking that nothing
    // is loading keeps a reload still under way from being missed by the count.
    ASSERT_TRUE(waitUntil([&] {
        return backend.answersSent() == backend.requests().size() && !deals().isLoadingDetail() && !deals().isLoadingLogs();
    }));
    EXPECT_EQ(backend.requestsTo("GET", u"/deals/7/"_s).size(), asked) << "no reload of the deal left";
    EXPECT_EQ(other->state(), DealDetailScreen::State::Deal);
}

// Names and option labels that hold markup read as typed on the small
// screen too: in the header, its stage line, the tabs and the log.
TEST_F(DealDetailScreenTest, OutsideTextShowsAsTyped)
{
    using test_support::kMarkupValue;
    using test_support::shownText;
    backend.answer("GET", u"/deals/deal_stage/"_s, Answer::json(QJsonArray{dealOption(u"won"_s, kMarkupValue, 1)}));
    // The stages are fetched again so that the label holding markup replaces any "Won" already
    // loaded. The wait below, not the task, tells when it has arrived.
    [[maybe_unused]] auto stages = deals().fetchDealStages();
    ASSERT_TRUE(waitUntil([&] { return deals().getDealStageLabel(u"won"_s) == kMarkupValue; }));
    QJsonObject deal = mobileDeal(9);
    deal.insert(u"deal_name"_s, kMarkupValue);
    deal.insert(u"contact_data"_s, QJsonObject{{u"id"_s, 4}, {u"name"_s, kMarkupValue}, {u"email"_s, u""_s}});
    backend.answer("GET", u"/deals/9/"_s, Answer::json(deal));
    // The log must name deal 9, the deal on show, for its entry to appear there.
    backend.answer("GET", u"/deals/get_deal_logs/"_s, Answer::json(logsOf(9, 11, kMarkupValue)));
    window->resize(400, 760);
    DealDetailScreen *page = open(9);
    ASSERT_TRUE(waitUntil([&] { return page->findChild<QWidget *>(u"dealHeaderLine"_s) != nullptr && !deals().isLoadingLogs(); }));
    settleAnimations();
    shot(u"markup"_s);
    const QString line = shownText(page->findChild<QLabel *>(u"dealHeaderLine"_s));
    EXPECT_TRUE(line.contains(u"Stage: "_s + kMarkupValue)) << qPrintable(line);
    // Labels are found by a short fragment, and each must then show the whole value, markup
    // included. The count guards the loop, which would pass without a single check if no label
    // were found.
    int whole = 0;
    for (QLabel *label : test_support::labelsShowing(page, u"Mk"_s)) {
        EXPECT_TRUE(shownText(label).contains(kMarkupValue)) << qPrintable(shownText(label));
        whole += shownText(label).contains(kMarkupValue);
    }
    EXPECT_GE(whole, 2);
}

// A reload of the open deal (after an edit or an association) updates the
// page in place: the tabs, what is typed in the log input and the
// overview's scroll stay; only the sections whose values changed are
// remade. A log reload with nothing new keeps its entries; a new entry is
// added beside them.
TEST_F(DealDetailScreenTest, AReloadKeepsTheTabsTheTypedLogAndTheScroll)
{
    // Low enough that the overview is taller than its view; without a scroll range there would be
    // no position to keep.
    window->resize(400, 620);
    DealDetailScreen *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == DealDetailScreen::State::Deal && !deals().isLoadingLogs(); }));
    settleAnimations();
    // Each section's panel under its title.
    const auto sections = [&] {
        // Should the scroll area be of another type, the table stays empty. Every lookup then
        // gives null on both sides, and the "About Deal" comparison fails where the equal ones
        // alone would have passed.
        QHash<QString, QWidget *> byTitle;
        auto *view = qobject_cast<PinnedSectionsView *>(page->overviewTab()->scrollArea());
        for (int i = 0; view && i < view->sectionCount(); ++i)
            if (auto *bar = view->header(i)->findChild<lead_mobile::SectionHeaderBar *>())
                byTitle.insert(bar->title(), static_cast<KeptSection *>(view->body(i))->content());
        return byTitle;
    };
    // These pointers serve only to tell whether a panel was remade. After the reload some may
    // point to deleted widgets, so they are compared and not followed.
    const QHash<QString, QWidget *> before = sections();
    QScrollBar *overviewScroll = page->overviewTab()->scrollArea()->verticalScrollBar();
    ASSERT_GT(overviewScroll->maximum(), 0) << "the overview should scroll at this size";
    // Halfway down, so that a jump to either end would be noticed.
    overviewScroll->setValue(overviewScroll->maximum() / 2);
    const int scrolled = overviewScroll->value();

    page->tabBar()->setCurrentIndex(2);
    DealActivityLogsTab *tab = page->activityTab();
    ASSERT_TRUE(waitUntil([&] { return tab->entryCount() == 1; }));
    const QList<lead_mobile::LeadLogEntryView *> entries = tab->findChildren<lead_mobile::LeadLogEntryView *>();
    tab->input()->setFocus();
    QTest::keyClicks(tab->input(), u"Called"_s);
    // Puts the cursor inside the word, between "Cal" and "led". Setting the text again would move
    // it to the end, at 6, so this catches a field refilled with the same words.
    tab->input()->setCursorPosition(3);
    ASSERT_EQ(QApplication::focusWidget(), tab->input());

    // Only the amount differs from the deal already shown, so only the section that shows the
    // amount may be remade.
    QJsonObject renamed = mobileDeal(7);
    renamed.insert(u"deal_amount"_s, 999);
    backend.answer("GET", u"/deals/7/"_s, Answer::json(renamed));
    runTask(deals().fetchDealDetail(7));
    runTask(deals().fetchDealLogs(7));
    // Widgets handed to deleteLater() are still found as children until this event runs. Without
    // it the searches below could count replaced ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page->activityTab(), tab);
    EXPECT_EQ(QApplication::focusWidget(), tab->input());
    EXPECT_EQ(tab->input()->text(), u"Called"_s);
    EXPECT_EQ(tab->input()->cursorPosition(), 3);
    EXPECT_EQ(tab->findChildren<lead_mobile::LeadLogEntryView *>(), entries) << "the same log keeps its entries";
    EXPECT_TRUE(page->headerLine().startsWith(u"Amount: $999"_s));
    const QHash<QString, QWidget *> after = sections();
    EXPECT_NE(after.value(u"About Deal"_s), before.value(u"About Deal"_s)) << "the amount changed";
    for (const QString &title : {u"Data Highlights"_s, u"Business Record Data"_s, u"Companies"_s, u"Contacts"_s})
        EXPECT_EQ(after.value(title), before.value(title)) << qPrintable(title);
    page->tabBar()->setCurrentIndex(0);
    EXPECT_EQ(overviewScroll->value(), scrolled);

    // A new entry joins the one shown.
    QJsonObject two = logsOf(7, 11, u"Someone Else"_s);
    // Qt's JSON values are copied on reading, so the longer array has to be put back under its key
    // to reach the reply.
    QJsonArray logs = two.value(u"logs"_s).toArray();
    QJsonObject newer = logs.first().toObject();
    newer.insert(u"action"_s, u"deal_updated"_s);
    logs.append(newer);
    two.insert(u"logs"_s, logs);
    backend.answer("GET", u"/deals/get_deal_logs/"_s, Answer::json(two));
    runTask(deals().fetchDealLogs(7));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tab->entryCount(), 2);
    // The count alone would also hold if both entries had been built anew; this asks for the very
    // widget shown before.
    EXPECT_TRUE(tab->findChildren<lead_mobile::LeadLogEntryView *>().contains(entries.first()));
}

// The open header is 0.28 of a screen at least 724 high, else 0.35; the
// name takes at most two lines, the second cut with "…".
TEST_F(DealDetailScreenTest, TheHeaderIsAShareOfTheScreenAndTheNameTwoLines)
{
    QJsonObject deal = mobileDeal(7);
    deal.insert(u"deal_name"_s, u"renewal of the northern region warehouse automation and fleet tracking programme"_s);
    backend.answer("GET", u"/deals/7/"_s, Answer::json(deal));
    DealDetailScreen *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == DealDetailScreen::State::Deal; }));
    // Worked out: 760 reaches the limit, and 0.28 of it is 212.8, expected as 213. The height must
    // therefore be rounded by the header itself, as the cast to int below would cut it to 212. 700
    // is under the limit, and 0.35 of it is 245.
    for (const auto &[size, expanded] : {std::pair{QSize(400, 760), 213}, std::pair{QSize(400, 700), 245}}) {
        SCOPED_TRACE(size.height());
        window->resize(size);
        // Lets the new window size reach the page's layout before the header is measured.
        QCoreApplication::processEvents();
        ASSERT_TRUE(page->header());
        EXPECT_EQ(int(page->header()->expandedHeight()), expanded);
    }
    auto *name = page->findChild<StyledText *>(u"dealName"_s);
    ASSERT_TRUE(name);
    const QStringList lines = name->displayedLines(name->width());
    EXPECT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.last().endsWith(u"…"_s)) << qPrintable(lines.join(u" / "_s));
    settleAnimations();
    shot(u"long_name"_s);
}

// Associating a contact or a company: the id goes to the deal, the page says
// so and reloads the deal; a refusal is said and nothing is reloaded.
TEST_F(DealDetailScreenTest, AssociatingAContactOrACompanyTellsTheOutcome)
{
    DealDetailScreen *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == DealDetailScreen::State::Deal; }));
    struct Case
    {
        const char *name;
        QString key;
        int status;
        QString toast;
    };
    // Each kind is tried once accepted and once refused, on the same open page. The four texts
    // differ, so a toast still showing from an earlier case cannot satisfy a later one.
    const Case cases[] = {
        {"contact", u"contact_id"_s, 200, u"Contact assigned successfully"_s},
        {"contact refused", u"contact_id"_s, 400, u"Failed to assign contact"_s},
        {"company", u"company_id"_s, 200, u"Company assigned successfully"_s},
        {"company refused", u"company_id"_s, 500, u"Failed to assign company"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.answer("PATCH", u"/deals/7/"_s, Answer::json(QJsonObject{}, c.status));
        // Counted anew in each pass, because the requests of the earlier cases stay recorded.
        const int loadsBefore = int(backend.requestsTo("GET", u"/deals/7/"_s).size());
        const int patchesBefore = int(backend.requestsTo("PATCH", u"/deals/7/"_s).size());
        DealOverviewTab *overview = page->overviewTab();
        if (c.key == u"contact_id")
            runTask(overview->associateContact(5));
        else
            runTask(overview->associateCompany(5));
        const auto patches = backend.requestsTo("PATCH", u"/deals/7/"_s);
        ASSERT_EQ(int(patches.size()), patchesBefore + 1);
        // Compares the whole body: the one key and the id, with no other field of the deal sent
        // along.
        EXPECT_EQ(patches.last().jsonObject(), (QJsonObject{{c.key, 5}}));
        EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(c.toast); }));
        if (c.status == 200)
            EXPECT_TRUE(waitUntil([&] { return int(backend.requestsTo("GET", u"/deals/7/"_s).size()) == loadsBefore + 1; }));
        else
            EXPECT_EQ(int(backend.requestsTo("GET", u"/deals/7/"_s).size()), loadsBefore);
        // The same tab must still be there after the reload, not a new one in its place.
        EXPECT_EQ(page->overviewTab(), overview);
    }
}

} // namespace

// The overview and the activity tab (its field typed into) keep the
// reader's place across a reload of the deal and of its log, each with
// something new.
TEST_F(DealDetailScreenTest, TheTabsKeepTheReadersPlaceAcrossAReload)
{
    const auto logsWith = [](int count) { return dealUpdatesLog(7, count, 11, u"Someone Else"_s); };
    // Long enough a log to scroll at this window size, and raised by one at each reload.
    int entries = 14;
    backend.answer("GET", u"/deals/get_deal_logs/"_s, Answer::json(logsWith(entries)));
    window->resize(400, 620);
    DealDetailScreen *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == DealDetailScreen::State::Deal && !deals().isLoadingLogs(); }));
    // Every call brings something new to both tabs. The first raises the count to 15, so the
    // amount becomes 1015 and the log has 15 entries; the next gives 1016 and 16. The amount line
    // does the raising, so it must come before the log answer is built.
    const auto reload = [&] {
        QJsonObject changed = mobileDeal(7);
        changed.insert(u"deal_amount"_s, 1000 + ++entries);
        backend.answer("GET", u"/deals/7/"_s, Answer::json(changed));
        backend.answer("GET", u"/deals/get_deal_logs/"_s, Answer::json(logsWith(entries)));
        runTask(deals().fetchDealDetail(7));
        runTask(deals().fetchDealLogs(7));
    };
    // No field is given here, as the overview is checked for its place alone. The activity tab's
    // check below goes on from the count this one leaves.
    EXPECT_TRUE(keepsPlace({.page = page->overviewTab(), .reload = reload})) << "the overview";
    page->tabBar()->setCurrentIndex(2);
    EXPECT_TRUE(keepsPlace({.page = page->activityTab(), .field = page->activityTab()->input(), .typed = u"Called"_s,
                            .reload = reload}))
        << "the activity logs";
}
