// The desktop deal page: what it shows while deals load, the About save
// with its reload and message, and the business record body and the blank
// business name it refuses, in the drawer and in the small-screen sheet.
// The walk shows the add-deal page with chosen contacts, the deal page and
// its refused Business Record drawer at 1280 x 720.

#include "tests/app/deals/deals_fixture.h"
#include "tests/support/form_fields.h"
#include "tests/support/keeps_place.h"

#include "app/lists/table/dt_load_error.h"
#include "tests/support/app_look.h"
#include "app/deals/page/add_deal_screen_desktop.h"
#include "app/deals/page/deal_profile_screen_desktop.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/panels/text_content_dialog.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/screen_shots.h"
#include "tests/support/stored_fixture.h"
#include "tests/support/page_walk.h"
#include "tests/support/page_window.h"
#include "tests/support/shown_icons.h"
#include "tests/support/shown_text.h"

#include <chrono>
#include <QScopeGuard>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// The stored deal the tests start from; they copy it and change or remove single keys. The id is
// the one thing that varies, so deals 7 and 8 look alike and have to be told apart by id. Tests
// lean on what is absent: no phone, and a business record with just a name and a city beside its
// id and user, which fixes the exact body a save may send.
QJsonObject fullDeal(qint64 id)
{
    return QJsonObject{
        {u"id"_s, id}, {u"deal_name"_s, u"Big summer deal"_s}, {u"deal_amount"_s, 5000}, {u"deal_stage"_s, u"won"_s},
        {u"pipeline"_s, u"sales"_s}, {u"closed_date"_s, u"2025-03-05T00:00:00Z"_s},
        {u"type"_s, u"NEW_BUSINESS"_s}, {u"priority"_s, u"high"_s}, {u"referral_source"_s, u"web"_s},
        {u"partners_data"_s, QJsonObject{{u"id"_s, 3}, {u"user_name"_s, u"Priya Nair"_s}, {u"business_name"_s, u"Nair Co"_s}}},
        {u"business_record_data"_s, QJsonObject{{u"id"_s, 9}, {u"business_name"_s, u"Acme"_s}, {u"city"_s, u"Pune"_s},
                                                {u"user"_s, QJsonObject{{u"name"_s, u"Ana"_s}, {u"email"_s, u"ana@acme.example"_s}}}}},
        {u"contact_data"_s, QJsonObject{{u"id"_s, 4}, {u"name"_s, u"Ana"_s}, {u"email"_s, u"ana@acme.example"_s}}},
    };
}

// The fixture joins the loopback backend of DealsTest with one window that holds the page. Answers
// are kept by method and path, and a test changes what the server says by answering the same path
// again: later requests get the new answer, while one already out keeps the answer and delay it
// was given.
class DealProfileTest : public DealsTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        // The base comes first because it provides the backend. The answers are in place before
        // startDeals(), so a request made from there on finds deal 7, its log and the lists it
        // names.
        DealsTest::SetUp();
        backend.answer("GET", u"/deals/deal_stage/"_s, Answer::json(QJsonArray{dealOption(u"won"_s, u"Won"_s, 1)}));
        backend.answer("GET", u"/deals/pipeline/"_s, Answer::json(QJsonArray{dealOption(u"sales"_s, u"Sales"_s, 1)}));
        backend.answer("GET", u"/deals/7/"_s, Answer::json(fullDeal(7)));
        backend.answer("GET", u"/deals/get_deal_logs/"_s,
                       Answer::json(QJsonObject{{u"deal_id"_s, 7}, {u"logs"_s, QJsonArray{QJsonObject{
                           {u"action"_s, u"deal_created"_s}, {u"deal_name"_s, u"Big summer deal"_s},
                           {u"timestamp"_s, u"2025-01-02T10:00:00Z"_s},
                           {u"performed_by"_s, QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Sam Lee"_s}}}}}}}));
        openPageWindow(QSize(1400, 860));
        startDeals();
    }

    void TearDown() override
    {
        // The reverse of SetUp(): the window and the pages in it go while the things the base
        // provides still stand.
        closePageWindow();
        DealsTest::TearDown();
    }

    // The small About sheet of deal 7 opened over its page: its Deal Type
    // choice, once it stands.
    CustomPickerField *openAboutSheetType()
    {
        // The window takes its small-screen size before the sheet is opened in it.
        window->resize(400, 760);
        // The lambda captures nothing and takes the window as a parameter. A coroutine copies its
        // parameters into its own frame, but captures stay in the lambda object, which is gone at
        // the end of this statement while the sheet is still open. onSaved is a local for the same
        // reason: it lives until the awaited call ends. The task starts at once and runs on after
        // its handle is dropped.
        [](QWidget *context) -> QCoro::Task<void> {
            const auto onSaved = [] {};
            co_await showDealAboutSheet(context, 7, onSaved);
        }(window.get());
        CustomPickerField *type = nullptr;
        // A function that returns a value cannot use ASSERT_TRUE, so a time-out is noted here and
        // null is returned; callers check the pointer before using it.
        EXPECT_TRUE(waitUntil([&] { return (type = window->findChild<CustomPickerField *>(u"Deal Type"_s)) != nullptr; }));
        settleAnimations();
        return type;
    }

    DealProfileScreenDesktop *open(qint64 id)
    {
        // The layout makes the window the parent, so the page goes with it. A test may delete the
        // page earlier to open another one in its place.
        auto *page = new DealProfileScreenDesktop(id);
        window->layout()->addWidget(page);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return page;
    }

    void shot(const QString &name)
    {
        // The prefix is added here: shot("profile") is saved as "deal_profile".
        saveSettledShot(*window, u"deals"_s, u"deal_"_s + name);
    }


    // Looked up afresh at each call, so no stale reference is kept. Tests that remove the
    // controller ask tryFind() afterwards, which answers null instead of requiring one.
    DealsController &deals() { return platform::Locator::instance().find<DealsController>(); }

    // The meeting tab's scheduler as a plain field to type into.
    static void registerSchedulerStub()
    {
        // The registry is static and outlives a test, so older entries are cleared first and the
        // tests that call this clear it again at their end.
        ShellPages::clear();
        ShellPages::registerPage(u"DesktopMeetingScheduler"_s, [](const QVariantMap &) {
            auto *editor = new QLineEdit;
            // The tests find the field again by this name, both to type into it and to see whether
            // a reload kept the same widget.
            editor->setObjectName(u"schedulerInput"_s);
            return editor;
        });
    }

    // The page's reload after a save that renamed deal 7, run to its end.
    bool reloadRenamed(DealProfileScreenDesktop *page)
    {
        // The new name proves that the fresh answer was taken in, and the two flags that neither
        // the detail nor the log is still out. Returns false if this does not happen in time, so
        // the caller has to check the result.
        QJsonObject renamed = fullDeal(7);
        renamed.insert(u"deal_name"_s, u"Big winter deal"_s);
        backend.answer("GET", u"/deals/7/"_s, Answer::json(renamed));
        page->refresh();
        return waitUntil([&] {
            return deals().dealDetail() && deals().dealDetail()->dealName == u"Big winter deal" && !deals().isLoadingDetail()
                && !deals().isLoadingLogs();
        });
    }
};

// The controller still holds deal 7 when the page of deal 8 opens. That page has to show its
// loading state, not the deal at hand, until its own answer is in.
TEST_F(DealProfileTest, AnotherDealOpenedWhileOneIsHeldShowsTheSpinner)
{
    AppLookScope look(*window, QSize(1280, 720)); // the shot as the program draws it
    DealProfileScreenDesktop *a = open(7);
    // The log is awaited as well, since it loads apart from the detail and the shot would
    // otherwise catch its spinner.
    ASSERT_TRUE(waitUntil([&] { return a->state() == u"deal" && !deals().isLoadingLogs(); }));
    shot(u"profile"_s);
    // The quick actions, the amount pill, the card headings and the tab pills carry their pictures.
    for (const QString &icon : {u"mail"_s, u"call"_s, u"video"_s, u"payments"_s, u"flag"_s, u"hub"_s,
                                u"fingerprint"_s, u"dashboard"_s, u"groups"_s, u"history"_s, u"event"_s, u"edit"_s}) {
        SCOPED_TRACE(icon.toStdString());
        EXPECT_NE(test_support::findIcon(a, icon), nullptr);
    }
    auto *call = a->findChild<QPushButton *>(u"dealActionCall"_s);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->toolTip(), u"Call unavailable"_s); // the deal has no phone
    // The letters come from the first two words, not the first and last: "big summer deal" gives
    // "BS", in capitals.
    EXPECT_EQ(dealInitials(u"big summer deal"_s), u"BS"_s);
    // The delay leaves time to see the loading state; with an immediate answer the check after
    // open() could come too late.
    backend.answer("GET", u"/deals/8/"_s, Answer::json(fullDeal(8)).withDelay(std::chrono::milliseconds(300)));
    delete a;
    DealProfileScreenDesktop *b = open(8);
    EXPECT_EQ(b->state(), u"loading"_s);
    ASSERT_TRUE(waitUntil([&] { return b->state() == u"deal"; }));
    // Both deals carry the same name, so the id is what shows that the second one was loaded.
    EXPECT_EQ(deals().currentDealId(), 8);
}

// A server error keeps the page in "failed" with the server's own words as the reason. The 404
// that follows the retry moves it to "missing", a state of its own.
TEST_F(DealProfileTest, AFailedDetailLoadShowsItsFailureWithRetryAndOnlyA404ReadsNotFound)
{
    backend.answer("GET", u"/deals/9/"_s, Answer::detail(500, u"down"_s));
    DealProfileScreenDesktop *page = open(9);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"failed"; }));
    auto *failed = page->findChild<DtLoadErrorPanel *>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->reason(), u"down"_s);

    // Retry asks again; a deal the server does not have is "not found".
    backend.answer("GET", u"/deals/9/"_s, Answer::detail(404, u"Not found."_s));
    // The retry button belongs to the panel of the first failure, and its click has to lead to a
    // new request for the same deal.
    failed->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"missing"; }));
    // One request from opening the page and one from the retry.
    EXPECT_EQ(backend.countOf("GET", u"/deals/9/"_s), 2);
    // The panel may be deleted or just hidden. isVisibleTo() tells whether it would show if the
    // page did, whatever the state of the window.
    EXPECT_TRUE(page->findChildren<DtLoadErrorPanel *>().isEmpty() || !page->findChild<DtLoadErrorPanel *>()->isVisibleTo(page));
}

// While the log loads: a small spinner in Recent Activity, a centred one
// filling the Activity Logs tab. The allocation shows its partner under a
// 34-across initials badge and counts 1 on its pill; a deal without either
// shows the tab's icon above its line.
TEST_F(DealProfileTest, TabsShowTheirStatesPicturesAndTheAllocation)
{
    const QJsonObject oneLog{{u"deal_id"_s, 7}, {u"logs"_s, QJsonArray{QJsonObject{{u"action"_s, u"deal_created"_s}}}}};
    // The long delay keeps the log out while two tabs are looked at, a shot is taken and a spinner
    // is measured.
    backend.answer("GET", u"/deals/get_deal_logs/"_s, Answer::json(oneLog).withDelay(std::chrono::milliseconds(2500)));
    DealProfileScreenDesktop *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
    ASSERT_TRUE(deals().isLoadingLogs());
    // Widgets handed to deleteLater() stay in the tree until the event loop deletes them. Sending
    // those deletions first keeps findChild() from returning a spinner that was already replaced.
    // Without a tab body the answer is null.
    const auto spinnerOf = [&](int tab) -> QWidget * {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget *body = page->tabBody(tab);
        return body ? body->findChild<QWidget *>(u"pageSpinner"_s) : nullptr;
    };
    QWidget *small = spinnerOf(DealProfileScreenDesktop::Overview);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->size(), QSize(18, 18));
    shot(u"profile_logs_loading"_s);
    page->selectTab(DealProfileScreenDesktop::Logs);
    QWidget *centred = spinnerOf(DealProfileScreenDesktop::Logs);
    ASSERT_TRUE(centred);
    EXPECT_EQ(centred->size(), QSize(28, 28));
    // The spinner sits in a holder inside the tab's body; its middle is measured against the body,
    // two parents up.
    const QWidget *tabBody = centred->parentWidget()->parentWidget();
    // Measured while the log is still out (the spinner goes with its answer).
    const QPointer<QWidget> spinner(centred);
    // The layout needs a turn of the event loop before the sizes mean something. The guarded
    // pointer turns null if the log arrives meanwhile and the spinner is deleted, so the test
    // stops with a message and does not read a dead widget.
    ASSERT_TRUE(waitUntil([&] { return spinner && spinner->isVisible() && tabBody->width() > 0; }));
    QCoreApplication::processEvents();
    ASSERT_TRUE(spinner) << "the log came before the spinner could be measured";
    const QPoint middle = centred->mapTo(tabBody, centred->rect().center());
    // Two pixels of play cover whole-number rounding: the middle of a rectangle 28 wide is 13,
    // while half its width is 14.
    EXPECT_NEAR(middle.x(), tabBody->width() / 2, 2);
    EXPECT_NEAR(middle.y(), tabBody->height() / 2, 2);
    ASSERT_TRUE(waitUntil([&] { return !deals().isLoadingLogs() && page->findChild<QWidget *>(u"dealLogRow"_s); }));

    page->selectTab(DealProfileScreenDesktop::Allocation);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *badge = page->findChild<QLabel *>(u"allocationBadge"_s);
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->size(), QSize(34, 34));
    // The initials are those of the partner's business name, as is the name beside the badge; the
    // partner's user name would give other letters.
    EXPECT_EQ(badge->text(), u"NC"_s);
    EXPECT_EQ(page->findChild<QLabel *>(u"allocationName"_s)->text(), u"Nair Co"_s);
    // "no pill" tells a missing tab pill from one that is there with an empty badge, which is what
    // a deal without a partner is expected to show.
    const auto pillBadge = [&] {
        for (DtMainTabPill *pill : page->findChildren<DtMainTabPill *>())
            if (pill->text() == u"Allocation")
                return pill->badgeText();
        return u"no pill"_s;
    };
    EXPECT_EQ(pillBadge(), u"1"_s);
    shot(u"profile_allocation"_s);

    // A deal without a partner and with an empty log, so that both empty states can be seen on one
    // page.
    QJsonObject bare = fullDeal(8);
    bare.remove(u"partners_data"_s);
    backend.answer("GET", u"/deals/8/"_s, Answer::json(bare));
    backend.answer("GET", u"/deals/get_deal_logs/"_s, Answer::json(QJsonObject{{u"deal_id"_s, 8}, {u"logs"_s, QJsonArray{}}}));
    // The old page goes before the next opens, so one page stands in the window and page points at
    // it again. pillBadge() captured page by reference and so reads the new one.
    delete page;
    page = open(8);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal" && !deals().isLoadingLogs(); }));
    EXPECT_EQ(pillBadge(), QString()) << "no badge without a partner";
    // Joins the picture's asset path and the message into one text, so one comparison covers both.
    // A missing half reads "none" and shows in the failure message.
    const auto shownPicture = [&](int tab) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget *body = page->tabBody(tab);
        auto *text = body ? body->findChild<QLabel *>(u"pageMessageText"_s) : nullptr;
        auto *picture = body ? body->findChild<QLabel *>(u"pagePicture"_s) : nullptr;
        return (picture ? picture->property("asset").toString() : u"none"_s) + u" | "_s + (text ? text->text() : u"none"_s);
    };
    EXPECT_EQ(shownPicture(DealProfileScreenDesktop::Overview), u"assets/svg/history.svg | No activity recorded yet."_s);
    page->selectTab(DealProfileScreenDesktop::Allocation);
    EXPECT_EQ(shownPicture(DealProfileScreenDesktop::Allocation), u"assets/svg/multi_person.svg | No allocations yet"_s);
    shot(u"profile_no_allocation"_s);
    page->selectTab(DealProfileScreenDesktop::Logs);
    EXPECT_EQ(shownPicture(DealProfileScreenDesktop::Logs), u"assets/svg/history.svg | No activity logs yet"_s);
    shot(u"profile_no_logs"_s);
}

// A refused log load is never "No activity recorded yet." or "No activity
// logs yet": the failure with Retry stands in the recent activity and the
// Activity Logs tab, and Retry loads the log again.
TEST_F(DealProfileTest, ARefusedLogLoadShowsTheFailureWithRetry)
{
    backend.answer("GET", u"/deals/get_deal_logs/"_s, Answer::detail(500, u"logs down"_s));
    DealProfileScreenDesktop *page = open(7);
    // A failed log leaves the page in its "deal" state: the detail has loaded, and the failure
    // belongs to the sections that show the log.
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal" && !deals().isLoadingLogs(); }));
    // Looked up anew at each use, because changing tabs and reloading may replace the panel and an
    // old pointer would then be dead.
    const auto failure = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return page->findChild<DtSectionFailure *>(u"dealLogsFailure"_s);
    };
    ASSERT_TRUE(failure());
    EXPECT_EQ(failure()->reason(), u"logs down"_s);
    // The empty message must be absent: it would claim that nothing happened, when the log is in
    // fact unknown.
    EXPECT_FALSE(page->findChild<QWidget *>(u"recentActivityEmpty"_s));
    page->selectTab(DealProfileScreenDesktop::Logs);
    ASSERT_TRUE(failure());
    EXPECT_EQ(failure()->title(), u"Could not load activity"_s);
    EXPECT_TRUE(test_support::labelsShowing(page, u"No activity logs yet"_s).isEmpty());
    shot(u"profile_logs_failed"_s);

    backend.answer("GET", u"/deals/get_deal_logs/"_s,
                   Answer::json(QJsonObject{{u"deal_id"_s, 7}, {u"logs"_s, QJsonArray{QJsonObject{{u"action"_s, u"deal_created"_s}}}}}));
    failure()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !deals().isLoadingLogs() && page->findChild<QWidget *>(u"dealLogRow"_s); }));
    // Once the log is in, no failure panel is left in the page, in the tab shown or in another.
    EXPECT_FALSE(failure());
}

// Follows one save from the form to the end: the body of the PUT, then a new GET of the deal, then
// the message to the user.
TEST_F(DealProfileTest, AboutSaveSendsTheFormReloadsAndSaysSo)
{
    DealProfileScreenDesktop *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
    backend.answer("PUT", u"/deals/7/"_s, Answer::json(fullDeal(7)));
    // Counted before the save, so the reload can be recognised as one request more.
    const auto detailsBefore = backend.requestsTo("GET", u"/deals/7/"_s).size();
    page->openAboutDrawer();
    auto *drawer = window->findChild<QWidget *>(u"Edit About Deal"_s);
    ASSERT_TRUE(waitUntil([&] { return (drawer = window->findChild<QWidget *>(u"Edit About Deal"_s)) != nullptr; }));
    shot(u"about_drawer"_s);
    EXPECT_EQ(deals().dealNameController(), u"Big summer deal"_s);
    deals().dealAmountController.set(u"1,500"_s);
    auto *header = drawer->findChild<EditDrawerHeader *>();
    ASSERT_TRUE(header);
    // The form's amount field holds what it showed at opening; type the new one.
    for (DrawerTextField *field : drawer->findChildren<DrawerTextField *>())
        if (field->hint() == u"Enter Amount (optional)")
            retype(field, u"1,500"_s);
    // Calls the button's click() slot by name, with no mouse position involved, so it does not
    // matter where the drawer stands in the window.
    QMetaObject::invokeMethod(header->actionButton(), "click");
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("PUT", u"/deals/7/"_s).size() == 1; }));
    const QJsonObject body = backend.requestsTo("PUT", u"/deals/7/"_s).first().jsonObject();
    EXPECT_EQ(body.value(u"deal_name"_s), u"Big summer deal"_s);
    // The text "1,500" goes out as the JSON number 1500, without its comma.
    EXPECT_EQ(body.value(u"deal_amount"_s).toInteger(), 1500);
    EXPECT_EQ(body.value(u"deal_stage"_s), u"won"_s);
    EXPECT_FALSE(body.contains(u"partners"_s)); // the owner was left alone and the deal stores none under it
    EXPECT_FALSE(body.contains(u"status"_s));
    // The saved deal is asked for again, although the PUT already answered with a deal.
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("GET", u"/deals/7/"_s).size() > detailsBefore; }));
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Deal updated successfully"_s); }));
}

// Two loads of one deal overlap here. The first is asked before the save and answers 400 ms later
// with the old name; the second follows the save and answers at once with the new one. Whatever
// the order of arrival, the older answer must not replace the newer.
TEST_F(DealProfileTest, ASaveWhileTheDealStillLoadsShowsTheSavedValues)
{
    DealProfileScreenDesktop *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal" && !deals().isLoadingLogs(); }));
    // A load of this deal is still out (asked before the save) when the save's reload is asked.
    backend.answer("GET", u"/deals/7/"_s, Answer::json(fullDeal(7)).withDelay(std::chrono::milliseconds(400)));
    const auto detailsBefore = backend.requestsTo("GET", u"/deals/7/"_s).size();
    page->refresh();
    // Makes sure the early load is really out; otherwise there would be no overlap to test.
    ASSERT_TRUE(deals().isLoadingDetail());
    // The PUT and the later GET both give the new name. The load already out keeps its old answer,
    // since it was asked before these were set.
    QJsonObject saved = fullDeal(7);
    saved.insert(u"deal_name"_s, u"Renamed winter deal"_s);
    backend.answer("PUT", u"/deals/7/"_s, Answer::json(saved));
    backend.answer("GET", u"/deals/7/"_s, Answer::json(saved));
    page->openAboutDrawer();
    QWidget *drawer = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (drawer = window->findChild<QWidget *>(u"Edit About Deal"_s)) != nullptr; }));
    QMetaObject::invokeMethod(drawer->findChild<EditDrawerHeader *>()->actionButton(), "click");
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("PUT", u"/deals/7/"_s).size() == 1; }));
    // Two more than before: the refresh and the save's own reload. Had the reload been dropped
    // because a load was still out, the count would stop at one more.
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("GET", u"/deals/7/"_s).size() == detailsBefore + 2; }));
    // Every answer in, the early one last.
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() == backend.requests().size(); }));
    settleAnimations();
    ASSERT_TRUE(deals().dealDetail());
    EXPECT_EQ(deals().dealDetail()->dealName, u"Renamed winter deal"_s);
    // The controller may hold the right name while the page still draws the old one, so the labels
    // are searched as well.
    const auto labels = page->findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
        return test_support::shownText(label) == u"Renamed winter deal";
    })) << "the page shows the saved name";
}

// A drawer closed while its save was out still hears of a refusal, in the
// window, as a success is told either way.
TEST_F(DealProfileTest, ARefusedSaveOfAClosedDrawerIsStillTold)
{
    DesktopToasts::setMainWindow(window.get()); // where a toast of no page goes
    // The window goes at the end of the test, so the pointer to it is taken back. The guard also
    // runs when an ASSERT leaves the test early.
    const auto unset = qScopeGuard([] { DesktopToasts::setMainWindow(nullptr); });
    DealProfileScreenDesktop *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
    // The delay keeps the save unanswered while the drawer is closed.
    backend.answer("PUT", u"/deals/7/"_s, Answer::detail(400, u"bad"_s).withDelay(std::chrono::milliseconds(150)));
    // The form is left as it was loaded. Its business name is filled, so the save passes the
    // form's own check and the refusal comes from the server.
    page->openBusinessRecordDrawer();
    QPointer<QWidget> drawer;
    ASSERT_TRUE(waitUntil([&] { return (drawer = window->findChild<QWidget *>(u"Edit Business Record"_s)) != nullptr; }));
    QMetaObject::invokeMethod(drawer->findChild<EditDrawerHeader *>()->actionButton(), "click");
    platform::OverlayHost::of(window.get())->closeTopLayer(); // a click outside
    // The guarded pointer turns null when the drawer is deleted, not when it is hidden. From here
    // no drawer is left to show the refusal, so the window has to.
    ASSERT_TRUE(waitUntil([&] { return drawer.isNull(); }));
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("PUT", u"/deals/7/"_s).size() == 1; }));
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to update business record"_s); }))
        << toastTexts().join(u'|').toStdString();
}

// Emptying a field is an edit like another and must reach the server. Leaving the key out would
// not tell it that the city was cleared.
TEST_F(DealProfileTest, ABusinessRecordSaveSendsClearedFieldsEmpty)
{
    DealProfileScreenDesktop *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
    // The first save is refused so the drawer can be seen to stay open; the second, with a new
    // answer, goes through.
    backend.answer("PUT", u"/deals/7/"_s, Answer::detail(400, u"bad"_s));
    page->openBusinessRecordDrawer();
    QWidget *drawer = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (drawer = window->findChild<QWidget *>(u"Edit Business Record"_s)) != nullptr; }));
    for (DrawerTextField *field : drawer->findChildren<DrawerTextField *>())
        if (field->objectName() == u"City")
            retype(field, QString());
    QMetaObject::invokeMethod(drawer->findChild<EditDrawerHeader *>()->actionButton(), "click");
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("PUT", u"/deals/7/"_s).size() == 1; }));
    // Compared as a whole object further down, so a key too many fails the test just as a missing
    // one does. The id and the nested user of the stored record are not sent back.
    const QJsonObject record =
        backend.requestsTo("PUT", u"/deals/7/"_s).first().jsonObject().value(u"business_record_data"_s).toObject();
    // The cleared city goes as "", the untouched name as stored, keys the record lacks stay out.
    EXPECT_EQ(record, (QJsonObject{{u"business_name"_s, u"Acme"_s}, {u"city"_s, u""_s}}));
    EXPECT_FALSE(record.contains(u"email"_s)); // the owner's e-mail is not sent
    // The failure is said and the drawer stays; saved again, it says so.
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to update business record"_s); }));
    ASSERT_TRUE(window->findChild<QWidget *>(u"Edit Business Record"_s));
    // The same drawer and button are used again: a refused save leaves the form ready for another
    // try.
    backend.answer("PUT", u"/deals/7/"_s, Answer::json(fullDeal(7)));
    QMetaObject::invokeMethod(drawer->findChild<EditDrawerHeader *>()->actionButton(), "click");
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Business record updated"_s); }));
}

// The About drawer of a deal without an owner: the starred owner is asked
// for before anything is sent; once chosen, every value the user left alone
// goes back as it was stored.
TEST_F(DealProfileTest, AboutSaveWaitsForEveryRequiredChoice)
{
    QJsonObject ownerless = fullDeal(10);
    // A loaded deal without partners_data leaves the owner of the form without a value, and this
    // is what the required check looks at.
    ownerless.remove(u"partners_data"_s);
    backend.answer("GET", u"/deals/10/"_s, Answer::json(ownerless));
    // The PUT would succeed if it were sent, so a count of zero shows that the form held the save
    // back.
    backend.answer("PUT", u"/deals/10/"_s, Answer::json(ownerless));
    DealProfileScreenDesktop *page = open(10);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
    page->openAboutDrawer();
    QWidget *drawer = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (drawer = window->findChild<QWidget *>(u"Edit About Deal"_s)) != nullptr; }));
    EXPECT_FALSE(deals().selectedDealOwner().has_value());
    QAbstractButton *saveButton = drawer->findChild<EditDrawerHeader *>()->actionButton();
    QMetaObject::invokeMethod(saveButton, "click");
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Please fill all required fields"_s); }));
    EXPECT_EQ(backend.countOf("PUT", u"/deals/10/"_s), 0);
    // Sets the choice straight in the controller, where the form reads it at the next save. It is
    // sent under "partners" as the name itself, not as an id.
    deals().selectedDealOwner.set(u"Priya Nair"_s);
    QMetaObject::invokeMethod(saveButton, "click");
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PUT", u"/deals/10/"_s) == 1; }));
    const QJsonObject body = backend.requestsTo("PUT", u"/deals/10/"_s).first().jsonObject();
    EXPECT_EQ(body.value(u"partners"_s), u"Priya Nair"_s);
    // The body carries the stored values, not the labels shown for them: the stage goes back as
    // "won", although its option reads "Won".
    for (const auto &[key, stored] : std::initializer_list<std::pair<QString, QString>>{
             {u"deal_name"_s, u"Big summer deal"_s}, {u"deal_stage"_s, u"won"_s}, {u"pipeline"_s, u"sales"_s},
             {u"type"_s, u"NEW_BUSINESS"_s}, {u"priority"_s, u"high"_s}, {u"referral_source"_s, u"web"_s}})
        EXPECT_EQ(body.value(key).toString(), stored) << qPrintable(key);
    EXPECT_EQ(body.value(u"deal_amount"_s).toInteger(), 5000);
}

// A save's reload keeps the page: the meeting scheduler keeps what is typed
// and the focus, the columns their scroll; a section whose values did not
// change keeps its widgets, the one that changed is remade.
TEST_F(DealProfileTest, AReloadKeepsTheColumnsAndTheMeetingScheduler)
{
    registerSchedulerStub();
    // A low window makes the left column taller than its view, so there is something to scroll.
    window->resize(1280, 480);
    DealProfileScreenDesktop *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
    page->selectTab(DealProfileScreenDesktop::Meeting);
    auto *scheduler = page->findChild<QLineEdit *>(u"schedulerInput"_s);
    ASSERT_TRUE(scheduler);
    // The application's focus widget exists in an active window, so the window is made active
    // before the field takes the focus.
    QApplication::setActiveWindow(window.get());
    scheduler->setFocus();
    QTest::keyClicks(scheduler, u"Kick-off"_s);
    // The typed text has eight characters and the cursor is put after the fourth. A field that was
    // remade or given its text again would not have it there, since setText() moves the cursor to
    // the end.
    scheduler->setCursorPosition(4);
    auto *left = page->findChild<QScrollArea *>(u"dealLeftColumn"_s);
    ASSERT_TRUE(left);
    // The scroll range is known after the layout has run. A maximum of zero would make the check
    // of the scroll position empty.
    ASSERT_TRUE(waitUntil([&] { return left->verticalScrollBar()->maximum() > 0; }));
    left->verticalScrollBar()->setValue(left->verticalScrollBar()->maximum());
    const int scrolled = left->verticalScrollBar()->value();
    // The two widgets are remembered as identities: after the reload the pointers are compared
    // with what findChild() returns then. The record's button stands for a section without
    // changes, the name for one with a change.
    QWidget *recordEdit = page->findChild<QWidget *>(u"editBusinessRecordButton"_s);
    QWidget *name = page->findChild<QWidget *>(u"dealName"_s);
    ASSERT_TRUE(recordEdit && name);

    ASSERT_TRUE(reloadRenamed(page));
    // A replaced widget may still wait for its deletion, and findChild() would then find the old
    // name label instead of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page->findChild<QLineEdit *>(u"schedulerInput"_s), scheduler);
    EXPECT_EQ(scheduler->text(), u"Kick-off"_s);
    EXPECT_EQ(scheduler->cursorPosition(), 4);
    EXPECT_EQ(QApplication::focusWidget(), scheduler);
    EXPECT_EQ(left->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(page->findChild<QWidget *>(u"editBusinessRecordButton"_s), recordEdit) << "unchanged: kept";
    EXPECT_NE(page->findChild<QWidget *>(u"dealName"_s), name) << "the name changed: remade";
    ShellPages::clear();
}

// The About drawer opened before the owners have come: "Deal Owner" fills
// as soon as they arrive, "Pipeline" follows a reloaded list, and the owner
// chosen from it lets the save go.
TEST_F(DealProfileTest, TheChoicesFollowTheirListsAsTheyArrive)
{
    QJsonObject ownerless = fullDeal(10);
    ownerless.remove(u"partners_data"_s);
    backend.answer("GET", u"/deals/10/"_s, Answer::json(ownerless));
    backend.answer("PUT", u"/deals/10/"_s, Answer::json(ownerless));
    DealProfileScreenDesktop *page = open(10);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
    // No owners may be known yet, or the field would be filled from the start and would show
    // nothing about following its list.
    ASSERT_TRUE(deals().dealOwnerOptions.isEmpty());
    const QJsonArray owners{QJsonObject{{u"user"_s, QJsonObject{{u"name"_s, u"Priya Nair"_s}}}},
                            QJsonObject{{u"user"_s, QJsonObject{{u"name"_s, u"Omar Haddad"_s}}}}};
    // Set before the drawer opens and delayed, so the drawer can first be found with an empty
    // owner list and then be seen to fill.
    backend.answer("GET", u"/partners/"_s, Answer::json(owners).withDelay(std::chrono::milliseconds(200)));
    page->openAboutDrawer();
    QWidget *drawer = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (drawer = window->findChild<QWidget *>(u"Edit About Deal"_s)) != nullptr; }));
    auto *owner = drawer->findChild<DrawerPickerField<QString> *>(u"Deal Owner"_s);
    ASSERT_TRUE(owner);
    EXPECT_TRUE(owner->items().isEmpty());
    // The owners appear in the order the server gave them, and the position picked further down
    // depends on it.
    ASSERT_TRUE(waitUntil([&] { return owner->items() == QList<QString>{u"Priya Nair"_s, u"Omar Haddad"_s}; }));
    auto *pipeline = drawer->findChild<DrawerPickerField<QString> *>(u"Pipeline"_s);
    ASSERT_TRUE(pipeline);
    EXPECT_FALSE(pipeline->items().contains(u"Channel Sales"_s));
    backend.answer("GET", u"/deals/pipeline/"_s, Answer::json(QJsonArray{dealOption(u"cs"_s, u"Channel Sales"_s, 1)}));
    // The list is loaded again while the drawer stands open. The field then holds the new list
    // alone: its items are replaced, not added to.
    ASSERT_TRUE(runTask(deals().fetchPipelines()).ok());
    EXPECT_EQ(pipeline->items(), QList<QString>{u"Channel Sales"_s});
    // Sends the signal the field gives when a row is chosen; rows count from zero, so 1 is the
    // second owner.
    emit owner->picked(1); // "Omar Haddad"
    EXPECT_EQ(deals().selectedDealOwner(), std::optional<QString>(u"Omar Haddad"_s));
    QMetaObject::invokeMethod(drawer->findChild<EditDrawerHeader *>()->actionButton(), "click");
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PUT", u"/deals/10/"_s) == 1; }));
    EXPECT_EQ(backend.requestsTo("PUT", u"/deals/10/"_s).first().jsonObject().value(u"partners"_s), u"Omar Haddad"_s);
}

// A choice of the small About sheet whose list failed to load asks for it
// again when tapped and says why it could not, instead of opening an empty
// sheet; once the list has come the tap offers it.
TEST_F(DealProfileTest, AChoiceWithoutItsListAsksForItAgainOrSaysWhy)
{
    // The types are refused once the page is up, so that the sheet opens without their list and
    // its choice has nothing to offer.
    DealProfileScreenDesktop *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
    backend.answer("GET", u"/deals/type/"_s, Answer::json(QJsonObject{{u"detail"_s, u"Types are resting"_s}}, 500));
    CustomPickerField *type = openAboutSheetType();
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(deals().dealTypes.isEmpty());
    // Counted once the sheet stands, so loads made while opening it are not taken for the one the
    // tap starts.
    const auto typeLoads = backend.countOf("GET", u"/deals/type/"_s);
    QTest::mouseClick(type, Qt::LeftButton);
    // The message ends with the detail the server gave for the refusal.
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to load options: Types are resting"_s); }));
    // One tap leads to one request, not to a repeated try.
    EXPECT_EQ(backend.countOf("GET", u"/deals/type/"_s), typeLoads + 1);

    backend.answer("GET", u"/deals/type/"_s, Answer::json(QJsonArray{dealOption(u"new"_s, u"New Business"_s, 1)}));
    // The same tap now finds a list: it is loaded first and the choices open in a sheet of their
    // own, with no second tap.
    QTest::mouseClick(type, Qt::LeftButton);
    PickListSheet *sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = window->findChild<PickListSheet *>()) != nullptr; }));
    EXPECT_EQ(sheet->shownLabels(), QStringList{u"New Business"_s});
    shot(u"about_sheet_type_choice"_s);
}

// An editor asked for a deal that is not the one loaded opens nothing and
// says so: it would send what it never read.
TEST_F(DealProfileTest, AnEditorForADealThatIsNotLoadedOpensNothing)
{
    DealProfileScreenDesktop *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
    // Both openers have the same signature and so fit one list of function pointers.
    for (const auto &show : {&showDealAboutEditDrawer, &showDealBusinessRecordEditDrawer}) {
        // The opener is handed in as a parameter beside the window, so the coroutine holds its own
        // copy and does not depend on the loop variable after it first waits.
        [](QWidget *context, auto opener) -> QCoro::Task<void> {
            const auto onSaved = [] {};
            // Deal 8 is asked for while the controller holds deal 7. A form opened now would show
            // the values of 7 and save them under 8.
            co_await opener(context, 8, onSaved);
        }(window.get(), show);
        ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to load deal"_s); }));
        EXPECT_EQ(window->findChild<QWidget *>(u"Edit About Deal"_s), nullptr);
        EXPECT_EQ(window->findChild<QWidget *>(u"Edit Business Record"_s), nullptr);
    }
}

// The business record editor reads in its order under its hints; a typed
// owner e-mail that is no address stops the save though it is never sent.
TEST_F(DealProfileTest, TheBusinessRecordEditorsReadInOrderAndShowTheOwnerReadOnly)
{
    // The owner is stored with an e-mail that is no address: it is shown as
    // stored and never stands in the way of a save.
    QJsonObject deal = fullDeal(7);
    // JSON objects are values: this is a copy, and the changed record has to be inserted into the
    // deal again to count.
    QJsonObject businessRecord = deal.value(u"business_record_data"_s).toObject();
    businessRecord.insert(u"user"_s, QJsonObject{{u"name"_s, u"Ana"_s}, {u"email"_s, u"ana@"_s}, {u"contact"_s, u"9876543210"_s}});
    deal.insert(u"business_record_data"_s, businessRecord);
    backend.answer("GET", u"/deals/7/"_s, Answer::json(deal));
    DealProfileScreenDesktop *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
    backend.answer("PUT", u"/deals/7/"_s, Answer::json(fullDeal(7)));
    // The order of this list is part of the test: it is compared with the order in which the
    // editor holds its inputs.
    const QStringList captions{u"Business Name"_s, u"Status"_s, u"Owner Name"_s, u"Owner Email"_s, u"Contact Number"_s,
                               u"Address"_s, u"Website"_s, u"LinkedIn"_s, u"Facebook"_s, u"Twitter"_s, u"City"_s,
                               u"State"_s, u"Country"_s, u"ZIP"_s};
    // Drawer and sheet go through the same steps. They differ in window size, in how they are
    // opened and in the hint of the contact number.
    struct Editor
    {
        const char *kind;
        QSize window;
        std::function<void()> open;
        QString numberHint;
    };
    // The lambdas run later, inside the loop, while page and the fixture still stand. The sheet is
    // opened through a coroutine that gets the window as its parameter; the drawer opens by a
    // plain call.
    const Editor editors[] = {
        {"drawer", QSize(1280, 720), [&] { page->openBusinessRecordDrawer(); }, u"1234567890"_s},
        {"sheet", QSize(400, 760), [&] { [](QWidget *context) -> QCoro::Task<void> {
             const auto onSaved = [] {};
             co_await showDealBusinessRecordSheet(context, 7, onSaved);
         }(window.get()); }, u"+1234567890"_s},
    };
    for (const Editor &editor : editors) {
        SCOPED_TRACE(editor.kind);
        window->resize(editor.window);
        editor.open();
        QWidget *form = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (form = window->findChild<QWidget *>(u"Edit Business Record"_s)) != nullptr; }));
        // findChildren() walks the tree in the order the widgets were added, so the names
        // collected are in the order of the form. An input may hold a child with the same name,
        // hence each caption is taken once.
        QStringList shown;
        for (QWidget *input : form->findChildren<QWidget *>())
            if (captions.contains(input->objectName()) && !shown.contains(input->objectName()))
                shown.append(input->objectName());
        EXPECT_EQ(shown, captions);
        const auto field = [&](const QString &caption) { return form->findChild<DrawerTextField *>(caption); };
        // The three fields are checked together before their hints are read, as a missing one
        // would be a null pointer.
        ASSERT_TRUE(field(u"Status"_s) && field(u"ZIP"_s) && field(u"Website"_s));
        EXPECT_EQ(field(u"Status"_s)->hint(), u"e.g. Active"_s);
        EXPECT_EQ(field(u"Address"_s)->hint(), u"Street address"_s);
        EXPECT_EQ(field(u"ZIP"_s)->hint(), u"ZIP Code"_s);
        EXPECT_EQ(field(u"Website"_s)->hint(), u"https://..."_s);
        // The contact number may be a plain text field or a phone field with a dial code; the hint
        // is compared for the plain one, and otherwise the phone field has to be there.
        if (DrawerTextField *number = field(u"Contact Number"_s))
            EXPECT_EQ(number->hint(), editor.numberHint);
        else
            EXPECT_TRUE(form->findChild<PhoneNumberField *>(u"Contact Number"_s));
        DrawerTextField *email = field(u"Owner Email"_s);
        ASSERT_TRUE(email);
        EXPECT_EQ(email->text(), u"ana@"_s);
        // What a save would not send cannot be typed.
        for (const QString &owner : {u"Owner Name"_s, u"Owner Email"_s, u"Contact Number"_s}) {
            QWidget *input = form->findChild<QWidget *>(owner);
            ASSERT_TRUE(input) << owner.toStdString();
            EXPECT_FALSE(input->isEnabled()) << owner.toStdString();
        }
        auto *header = form->findChild<EditDrawerHeader *>();
        // The drawer keeps its Save in a header and the sheet has a button of its own, so the one
        // that exists is taken.
        QAbstractButton *save = header ? header->actionButton() : form->findChild<QAbstractButton *>(u"dealSheetSave"_s);
        ASSERT_TRUE(save);
        settleAnimations();
        shot(u"business_record_owner_"_s + QString::fromLatin1(editor.kind));
        // The count goes on from one editor to the next, so the save is recognised as one more
        // than before, not as the first.
        const qsizetype puts = backend.countOf("PUT", u"/deals/7/"_s);
        QMetaObject::invokeMethod(save, "click");
        // "ana@" is no valid address, but the field is read-only and its text is not sent, so the
        // save must not complain about it.
        EXPECT_TRUE(email->shownError().isEmpty());
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("PUT", u"/deals/7/"_s) == puts + 1; }));
        const QJsonObject record =
            backend.requestsTo("PUT", u"/deals/7/"_s).last().jsonObject().value(u"business_record_data"_s).toObject();
        EXPECT_FALSE(record.contains(u"email"_s));
        // Both editors carry the same name. The first has to be gone before the next opens, or the
        // search would find the old one.
        ASSERT_TRUE(waitUntil([&] { return window->findChild<QWidget *>(u"Edit Business Record"_s) == nullptr; }));
    }
}

// Each editor of the deal page opened on a deal stored with awkward values
// (blanks around texts, nulls, a number for a ZIP code, an empty country, a
// status and a priority no list knows, a closing time that is not midnight,
// a key the app does not read): one field typed, the PUT carries every other
// key exactly as stored.
TEST_F(DealProfileTest, AnEditSendsTheStoredDealExceptTheFieldTyped)
{
    // A blank at the ends, a null, an empty text and a number where text is usual are each a
    // chance for a save to tidy up a value the user did not touch. The comparison with this object
    // shows whether it did.
    const QJsonObject storedRecord = stored_fixture::record({
        {u"business_name"_s, u"  Acme Traders "_s}, {u"status"_s, u"New Business"_s}, {u"address"_s, QJsonValue()},
        {u"city"_s, QJsonValue()}, {u"state"_s, u"MH"_s}, {u"country"_s, u""_s}, {u"zip_code"_s, 411001},
        {u"website_url"_s, u"acme.example"_s}, {u"linkedin_url"_s, QJsonValue()}, {u"facebook_url"_s, u""_s},
        {u"x_twitter_url"_s, u" @acme "_s}, {u"id"_s, 9},
        {u"user"_s, QJsonObject{{u"name"_s, u"Ana"_s}, {u"contact"_s, u"9876543210"_s}}}});
    // The deal holds the shared awkward values beside its own.
    QJsonObject deal = fullDeal(12);
    const QJsonObject shared = stored_fixture::record();
    // Adds just the keys the deal lacks, so its own values stay. The lines below then replace some
    // of them with awkward ones.
    for (auto it = shared.begin(); it != shared.end(); ++it)
        if (!deal.contains(it.key()))
            deal.insert(it.key(), it.value());
    deal.insert(u"deal_name"_s, u"  Big summer deal "_s);
    deal.insert(u"priority"_s, u"URGENT_UNKNOWN"_s);
    deal.insert(u"deal_amount"_s, QJsonValue());
    deal.insert(u"closed_date"_s, u"2025-03-05T10:30:00Z"_s);
    deal.insert(u"referral_source"_s, u" web "_s);
    deal.insert(u"legacy_score"_s, 3.5);
    deal.insert(u"business_record_data"_s, storedRecord);
    // The keys the About form may send. They are used to check that one the deal does not store is
    // not invented: it has to be absent from the body as well.
    const QStringList aboutKeys{u"deal_name"_s, u"pipeline"_s, u"priority"_s, u"referral_source"_s, u"partners"_s,
                                u"type"_s, u"deal_stage"_s, u"deal_amount"_s, u"closed_date"_s};
    // One edit: the hint finds the field, typed goes into it, and key and sent say what the body
    // must hold for it. Typed text is trimmed, so " Winter deal " is sent as "Winter deal";
    // "2,000" becomes the number 2000; a cleared handle goes as an empty text, not as null.
    struct Row
    {
        const char *name;
        bool businessRecord;
        QString hint;
        QString typed;
        QString key;
        QJsonValue sent;
    };
    const QList<Row> rows{
        {"about name", false, u"eg: Lifetime opportunity deal"_s, u" Winter deal "_s, u"deal_name"_s, u"Winter deal"_s},
        {"about amount", false, u"Enter Amount (optional)"_s, u"2,000"_s, u"deal_amount"_s, 2000},
        {"record city", true, u"City"_s, u" Pune "_s, u"city"_s, u"Pune"_s},
        {"record handle cleared", true, u"Twitter URL"_s, QString(), u"x_twitter_url"_s, u""_s},
    };
    // GET and PUT give the same deal throughout, so the edit of one row does not reach the next
    // and each starts from the values above.
    backend.answer("GET", u"/deals/12/"_s, Answer::json(deal));
    backend.answer("PUT", u"/deals/12/"_s, Answer::json(deal));
    DealProfileScreenDesktop *page = open(12);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto before = backend.countOf("PUT", u"/deals/12/"_s);
        const QString title = row.businessRecord ? u"Edit Business Record"_s : u"Edit About Deal"_s;
        if (row.businessRecord)
            page->openBusinessRecordDrawer();
        else
            page->openAboutDrawer();
        QWidget *drawer = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (drawer = window->findChild<QWidget *>(title)) != nullptr; }));
        if (row.businessRecord && QString::fromLatin1(row.name) == u"record city")
            shot(u"business_record_drawer"_s);
        // Without this flag a hint that fits no field would go unnoticed, and the row would save a
        // form nobody typed into.
        bool typed = false;
        for (DrawerTextField *field : drawer->findChildren<DrawerTextField *>())
            if (field->hint() == row.hint) {
                retype(field, row.typed);
                typed = true;
            }
        ASSERT_TRUE(typed);
        QMetaObject::invokeMethod(drawer->findChild<EditDrawerHeader *>()->actionButton(), "click");
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("PUT", u"/deals/12/"_s) == before + 1; }));
        // Two rows share each title, so the drawer must be gone before the next one with that
        // title is looked for.
        ASSERT_TRUE(waitUntil([&] { return window->findChild<QWidget *>(title) == nullptr; }));
        // A copy, since its JSON is replaced below for the business record.
        loopback::RecordedRequest sent = backend.requestsTo("PUT", u"/deals/12/"_s).last();
        if (row.businessRecord) {
            // A save of the record sends nothing else of the deal, so the About values cannot be
            // overwritten from here.
            EXPECT_EQ(sent.jsonObject().keys(), QStringList{u"business_record_data"_s});
            // The nested record takes the place of the whole body, so that it is compared with the
            // stored record, level for level.
            sent.json = sent.jsonObject().value(u"business_record_data"_s);
            EXPECT_TRUE(stored_fixture::sentPartKeepsStored(sent, storedRecord, {{row.key, row.sent}}));
        } else {
            EXPECT_TRUE(stored_fixture::sentPartKeepsStored(sent, deal, {{row.key, row.sent}}));
            // A key is sent exactly when the deal stores it. A stored null counts as stored and
            // must be in the body; a key the deal lacks must not be.
            for (const QString &key : aboutKeys)
                EXPECT_EQ(sent.jsonObject().contains(key), deal.contains(key)) << key.toStdString();
        }
        // The save reloads the deal. The next editor waits for it, so that it is filled from a
        // finished load.
        ASSERT_TRUE(waitUntil([&] { return !deals().isLoadingDetail(); }));
    }
}

// An action code becomes words with capitals, and a double underscore makes one gap:
// "STAGE__CHANGED" gives "Stage Changed". An empty code stays empty.
TEST(DealProfileTexts, ActionChipsAndLinkLabels)
{
    for (const auto &[code, chip] : std::initializer_list<std::pair<QString, QString>>{
             {u"deal_updated"_s, u"Deal Updated"_s}, {u"custom_log"_s, u"Custom Log"_s},
             {u"STAGE__CHANGED"_s, u"Stage Changed"_s}, {QString(), QString()}})
        EXPECT_EQ(dealActionText(code), chip) << qPrintable(code);
    // Links to the social networks shorten to the last part of the path, with a trailing slash
    // ignored; other addresses shorten to their host, so "/about/team" is dropped. The host is
    // matched whatever its case and with or without a scheme, while the handle keeps its capitals.
    // Blank input reads as a dash.
    for (const auto &[address, shown] : std::initializer_list<std::pair<QString, QString>>{
             {u"https://www.linkedin.com/in/ana-k/"_s, u"ana-k"_s},
             {u"http://linkedin.com/company/acme"_s, u"acme"_s},
             {u"https://www.facebook.com/acme.co"_s, u"acme.co"_s},
             {u"x.com/acme"_s, u"acme"_s},
             {u"  www.acme.example/about/team "_s, u"www.acme.example"_s},
             {u"HTTPS://Twitter.com/Acme"_s, u"Acme"_s},
             {u"   "_s, u"—"_s}})
        EXPECT_EQ(dealLinkLabel(address), shown) << qPrintable(address);
}

// A deal whose names hold markup shows them as typed everywhere; its log
// rows give the performer, the time, the action as a chip and the shared
// sentence; long texts clamp with "Read more"; the attendee is the first
// e-mail given.
TEST_F(DealProfileTest, OutsideTextShowsAsTyped)
{
    using test_support::kMarkupValue;
    using test_support::shownText;
    // Twenty repeats make the text far longer than the lines shown, so the clamp and its link have
    // to appear. The note stays short and is shown whole.
    const QString longText = u"A very long description of the deal that keeps going. "_s.repeated(20);
    // The same markup text stands in the names of the deal and of the records tied to it, so one
    // search covers the places where they are drawn. The contact's e-mail is a single blank on
    // purpose; the lead's is the first that can be used.
    const QJsonObject markup{
        {u"id"_s, 9}, {u"deal_name"_s, kMarkupValue}, {u"deal_amount"_s, 5000}, {u"deal_stage"_s, u"won"_s},
        {u"deal_description"_s, longText}, {u"deal_note"_s, kMarkupValue},
        {u"partners_data"_s, QJsonObject{{u"id"_s, 3}, {u"user_name"_s, kMarkupValue}, {u"business_name"_s, kMarkupValue}}},
        {u"contact_data"_s, QJsonObject{{u"id"_s, 4}, {u"name"_s, kMarkupValue}, {u"email"_s, u" "_s}}},
        {u"lead_data"_s, QJsonObject{{u"id"_s, 5}, {u"name"_s, kMarkupValue}, {u"email"_s, u"lead@x.example"_s}}},
        {u"company_data"_s, QJsonObject{{u"id"_s, 6}, {u"company_name"_s, kMarkupValue}, {u"company_email"_s, u"co@x.example"_s}}},
        {u"business_record_data"_s, QJsonObject{{u"id"_s, 8}, {u"business_name"_s, kMarkupValue},
                                                {u"website_url"_s, u"www.acme.example/about"_s},
                                                {u"linkedin_url"_s, u"https://www.linkedin.com/in/ana-k/"_s}}},
    };
    backend.answer("GET", u"/deals/9/"_s, Answer::json(markup));
    backend.answer("GET", u"/deals/get_deal_logs/"_s,
                   Answer::json(QJsonObject{{u"deal_id"_s, 9}, {u"logs"_s, QJsonArray{QJsonObject{
                       {u"action"_s, u"deal_created"_s}, {u"deal_name"_s, u"A & B"_s},
                       {u"timestamp"_s, u"2025-01-02T10:00:00Z"_s},
                       {u"performed_by"_s, QJsonObject{{u"id"_s, 1}, {u"name"_s, kMarkupValue}}}}}}}));
    window->resize(1280, 720);
    DealProfileScreenDesktop *page = open(9);
    // The row is awaited too, as the checks below read the performer, the action and the sentence
    // from it.
    ASSERT_TRUE(waitUntil([&] {
        return page->state() == u"deal" && !deals().isLoadingLogs() && page->findChild<QWidget *>(u"dealLogRow"_s);
    }));
    settleAnimations();
    shot(u"profile_markup"_s);

    // Nothing drew the name as markup: every label showing "Mk" shows it whole.
    int whole = 0;
    // Had a label taken the text as markup, its tags would be missing from what it shows. "Mk" is
    // enough to find such a label, and the check then asks for the whole text.
    for (QLabel *label : test_support::labelsShowing(page, u"Mk"_s)) {
        EXPECT_TRUE(shownText(label).contains(kMarkupValue)) << qPrintable(shownText(label));
        // Adds one for a label that shows the text and nothing else. A label with more words
        // around it passes the check above but is not counted.
        whole += shownText(label) == kMarkupValue;
    }
    EXPECT_GE(whole, 6); // card, About, contact, lead, company, partner, business record, performer
    EXPECT_EQ(shownText(page->findChild<QLabel *>(u"logPerformer"_s)), kMarkupValue);
    EXPECT_EQ(shownText(page->findChild<QLabel *>(u"logAction"_s)), u"Deal Created"_s);
    EXPECT_FALSE(shownText(page->findChild<QLabel *>(u"logTime"_s)).isEmpty());
    // The log sentence (a stored note among them) is drawn by the kit's
    // HTML view, never a rich label.
    auto *sentence = page->findChild<AppHtmlView *>(u"logSentence"_s);
    ASSERT_TRUE(sentence);
    // The ampersand of the deal name and the markup of the performer both come out as plain
    // characters, although this view draws HTML.
    EXPECT_EQ(sentence->shownText(), u"Deal A & B created by "_s + kMarkupValue);

    auto *notes = page->findChild<ClampedTextReadMore *>(u"readMore_Notes"_s);
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->shownText(), kMarkupValue);
    auto *description = page->findChild<ClampedTextReadMore *>(u"readMore_Description"_s);
    ASSERT_TRUE(description);
    EXPECT_TRUE(description->isClamped());
    EXPECT_TRUE(description->showsLink());

    // The links of the business record are buttons whose texts are the short labels: the host for
    // the website, the last part of the path for the profile.
    QStringList links;
    for (QPushButton *button : page->findChildren<QPushButton *>())
        links.append(button->text());
    EXPECT_TRUE(links.contains(u"www.acme.example"_s));
    EXPECT_TRUE(links.contains(u"ana-k"_s));
    ASSERT_TRUE(deals().dealDetail());
    // The contact comes first but its address is blank, so the lead's is taken, before that of the
    // company.
    EXPECT_EQ(dealAttendeeEmail(*deals().dealDetail()), u"lead@x.example"_s);
    auto *mail = page->findChild<QPushButton *>(u"dealActionEmail"_s);
    ASSERT_TRUE(mail);
    EXPECT_TRUE(mail->isEnabled());
}

// Three blanks count as no name. The refusal shows twice, as a message under the field and as a
// toast, and nothing is sent.
TEST_F(DealProfileTest, ABlankBusinessNameIsRefusedUnderTheFieldInTheDrawerAndTheSheet)
{
    DealProfileScreenDesktop *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
    // The server would accept the save, so the count of zero below can only come from the form's
    // own check.
    backend.answer("PUT", u"/deals/7/"_s, Answer::json(fullDeal(7)));
    struct Editor
    {
        const char *kind;
        QSize window;
        std::function<void()> open;
    };
    // The same form in its two shapes; the window is resized before each is opened.
    const Editor editors[] = {
        {"drawer", QSize(1280, 720), [&] { page->openBusinessRecordDrawer(); }},
        {"sheet", QSize(400, 760), [&] { [](QWidget *context) -> QCoro::Task<void> {
             const auto onSaved = [] {};
             co_await showDealBusinessRecordSheet(context, 7, onSaved);
         }(window.get()); }},
    };
    for (const auto &[kind, size, openEditor] : editors) {
        SCOPED_TRACE(kind);
        window->resize(size);
        openEditor();
        QWidget *editor = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (editor = window->findChild<QWidget *>(u"Edit Business Record"_s)) != nullptr; }));
        DrawerTextField *name = nullptr;
        for (DrawerTextField *field : editor->findChildren<DrawerTextField *>())
            if (field->objectName() == u"Business Name")
                name = field;
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), u"Acme"_s);
        retype(name, u"   "_s);
        const QString refusal = u"Please fill all required fields"_s;
        // Toasts of the first editor may still be listed when the second is tried, so the refusal
        // is recognised as one more than before.
        const qsizetype refusalsBefore = toastTexts().count(refusal);
        auto *header = editor->findChild<EditDrawerHeader *>();
        QAbstractButton *save = header ? header->actionButton() : editor->findChild<QAbstractButton *>(u"dealSheetSave"_s);
        ASSERT_TRUE(save);
        QMetaObject::invokeMethod(save, "click");
        // Read right after the click, without waiting: the check runs within the click and needs
        // no answer from the server.
        EXPECT_EQ(name->shownError(), u"Please enter business name"_s);
        EXPECT_EQ(toastTexts().count(refusal), refusalsBefore + 1);
        settleAnimations();
        shot(u"business_record_refused_"_s + QString::fromLatin1(kind));
        EXPECT_EQ(backend.countOf("PUT", u"/deals/7/"_s), 0);
        // A refused save leaves the editor open, so it is closed by hand and awaited; the next one
        // has the same name.
        closeDesktopEditDrawer(editor);
        ASSERT_TRUE(waitUntil([&] { return window->findChild<QWidget *>(u"Edit Business Record"_s) == nullptr; }));
    }
}

// Gives the walk three screens, each with a function that builds it and returns its page. What a
// screen has to show is made ready inside its function, so a refused drawer is already in its
// refused state when the page is handed back.
TEST_F(DealProfileTest, TheDealPagesReadWholeAt1280x720)
{
    QJsonArray contacts;
    // The id is taken from the size before the contact is added, so they run 1, 2, 3.
    for (const QString &name : {u"Alexandra Montgomery-Fitzgerald"_s, u"Ben Okafor"_s, u"Cleo Martin"_s})
        contacts.append(QJsonObject{{u"id"_s, int(contacts.size()) + 1}, {u"name"_s, name}});
    backend.answer("GET", u"/contacts/"_s, Answer::json(QJsonObject{{u"count"_s, 3}, {u"results"_s, contacts}}));
    const QSize desktop(1280, 720);
    walkPages(*window, u"deals"_s,
              {{"add_deal_with_contacts", desktop, [&]() -> QWidget * {
                    auto *page = show(new AddDealScreenDesktop);
                    // The contacts are loaded from the backend, so the field is given time to
                    // receive them before two of the three are marked as chosen.
                    EXPECT_TRUE(waitUntil([&] { return page->contactField()->items().size() == 3; }));
                    deals().selectedContacts.assignAll({u"Alexandra Montgomery-Fitzgerald"_s, u"Cleo Martin"_s});
                    // Down to the contacts, under the fold at this size.
                    QCoreApplication::processEvents();
                    // Scrolls the field into view with 60 pixels to spare above and below. The
                    // events run before this let the chosen names change its height first.
                    if (auto *area = page->findChild<QScrollArea *>())
                        area->ensureWidgetVisible(page->contactField(), 0, 60);
                    return page;
                }},
               {"deal_profile", desktop, [&]() -> QWidget * {
                    DealProfileScreenDesktop *page = open(7);
                    EXPECT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
                    return page;
                }},
               {"business_record_refused", desktop, [&]() -> QWidget * {
                    DealProfileScreenDesktop *page = open(7);
                    EXPECT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
                    page->openBusinessRecordDrawer();
                    QWidget *drawer = nullptr;
                    EXPECT_TRUE(waitUntil(
                        [&] { return (drawer = window->findChild<QWidget *>(u"Edit Business Record"_s)) != nullptr; }));
                    // The missing drawer is already noted as a failure; leaving here keeps the
                    // lines below from using a null pointer.
                    if (!drawer)
                        return page;
                    // An emptied business name is what makes the click below end in a refusal and
                    // not in a save.
                    for (DrawerTextField *field : drawer->findChildren<DrawerTextField *>())
                        if (field->objectName() == u"Business Name")
                            retype(field, QString());
                    QMetaObject::invokeMethod(drawer->findChild<EditDrawerHeader *>()->actionButton(), "click");
                    return page;
                }}},
              {}, [&] {
                  // The refused drawer stays open and has to be closed; where no such editor
                  // stands, nothing is done.
                  if (QWidget *drawer = window->findChild<QWidget *>(u"Edit Business Record"_s))
                      closeDesktopEditDrawer(drawer);
              });
}

} // namespace

// The Activity Logs tab keeps its entries and the place scrolled to when the
// log comes again with a new entry: the new one is added, the others stay.
TEST_F(DealProfileTest, TheActivityLogsKeepTheirEntriesAndPlaceWhenTheLogReloads)
{
    // A log of the given number of entries for deal 7, so the second load differs from the first
    // by one entry.
    const auto logsOf = [](int count) { return dealUpdatesLog(7, count); };
    backend.answer("GET", u"/deals/get_deal_logs/"_s, Answer::json(logsOf(20)));
    window->resize(1280, 720);
    DealProfileScreenDesktop *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal" && !deals().isLoadingLogs(); }));
    page->selectTab(DealProfileScreenDesktop::Logs);
    // The tab's body is itself the scroll area. If it were not, the cast would give null and the
    // test would stop here.
    auto *area = qobject_cast<QScrollArea *>(page->tabBody(DealProfileScreenDesktop::Logs));
    ASSERT_TRUE(area);
    // A scroll bar limits its value to its range, so the range has to reach beyond 200 before 200
    // can be set and kept.
    ASSERT_TRUE(waitUntil([&] { return area->verticalScrollBar()->maximum() > 200; }));
    area->verticalScrollBar()->setValue(200);
    // The rows are kept as pointers to compare later: the same widgets have to be found among the
    // 21, not equal ones built again.
    const QList<QWidget *> rows = area->findChildren<QWidget *>(u"dealLogRow"_s);
    ASSERT_EQ(rows.size(), 20);

    backend.answer("GET", u"/deals/get_deal_logs/"_s, Answer::json(logsOf(21)));
    page->refresh();
    ASSERT_TRUE(waitUntil([&] { return !deals().isLoadingLogs() && !deals().isLoadingDetail()
                                       && area->findChildren<QWidget *>(u"dealLogRow"_s).size() == 21; }));
    // Runs the layout work that the new row has caused, so a jump of the scroll position would
    // show before it is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->tabBody(DealProfileScreenDesktop::Logs), area);
    EXPECT_EQ(area->verticalScrollBar()->value(), 200);
    for (QWidget *row : rows)
        EXPECT_TRUE(area->findChildren<QWidget *>(u"dealLogRow"_s).contains(row));
}

// A save that changes the About section, made while the Overview is scrolled
// to its end, leaves the Overview where it was scrolled.
TEST_F(DealProfileTest, AChangedSectionLeavesTheOverviewWhereItWasScrolled)
{
    // Low enough for the Overview to overflow its view, which the wait for a range above 200
    // confirms.
    window->resize(1280, 560);
    DealProfileScreenDesktop *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal" && !deals().isLoadingLogs(); }));
    auto *area = qobject_cast<QScrollArea *>(page->tabBody(DealProfileScreenDesktop::Overview));
    ASSERT_TRUE(area);
    QScrollBar *bar = area->verticalScrollBar();
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 200; })) << bar->maximum();
    // Lets the remaining layout work run, so the maximum read next is the final one and not one
    // that still grows.
    QTest::qWait(20);
    bar->setValue(bar->maximum());
    const int scrolled = bar->value();

    ASSERT_TRUE(reloadRenamed(page));
    // The remade section is laid out in this time; a scroll position lost by replacing its widgets
    // would show after it.
    QTest::qWait(20);
    EXPECT_EQ(bar->value(), scrolled);
}

// The About drawer open when its controller goes (a sign-out, say): its
// fields and its Save reach the controller through a guard, so a typed name
// and a Save then write and send nothing, and Save says it failed.
TEST_F(DealProfileTest, AboutDrawerOutlivingItsControllerWritesAndSendsNothing)
{
    // The server would take the save, so that nothing but the missing controller can keep the PUT
    // from being sent.
    backend.answer("GET", u"/deals/10/"_s, Answer::json(fullDeal(10)));
    backend.answer("PUT", u"/deals/10/"_s, Answer::json(fullDeal(10)));
    DealProfileScreenDesktop *page = open(10);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
    page->openAboutDrawer();
    QWidget *drawer = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (drawer = window->findChild<QWidget *>(u"Edit About Deal"_s)) != nullptr; }));
    auto *type = drawer->findChild<DrawerPickerField<QString> *>(u"Deal Type"_s);
    ASSERT_NE(type, nullptr);
    // Gives the field one choice, so that position 0, picked after the controller is gone, is a
    // real one.
    type->setItems({u"New Business"_s});
    ASSERT_TRUE(platform::Locator::instance().remove<DealsController>());
    // Carries out deletions that were put off, so the controller is gone before the drawer is used
    // again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *name = drawer->findChild<DrawerTextField *>(u"dealName"_s);
    ASSERT_NE(name, nullptr);
    // Typing runs the field's change handling, which has to notice that the controller it writes
    // to no longer exists.
    name->setText(u"Renamed"_s);
    // Its choices write nothing through the controller that went.
    emit type->picked(0);
    QMetaObject::invokeMethod(drawer->findChild<EditDrawerHeader *>()->actionButton(), "click");
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Operation failed"_s); }));
    EXPECT_EQ(backend.countOf("PUT", u"/deals/10/"_s), 0);
    // Neither the typing, the choice nor the Save has made a new controller along the way.
    EXPECT_EQ(platform::Locator::instance().tryFind<DealsController>(), nullptr);
}

// The small About sheet left open after its controller went: a tap on a
// choice asks for no list and brings up no controller of its own.
TEST_F(DealProfileTest, AboutSheetChoicesOutlivingTheirControllerPickNothing)
{
    DealProfileScreenDesktop *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
    // The sheet is opened while the controller still stands; the removal below takes it away from
    // under the open sheet.
    CustomPickerField *type = openAboutSheetType();
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(platform::Locator::instance().remove<DealsController>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Counted after the removal, so the comparison at the end covers the tap alone.
    const auto typeLoads = backend.countOf("GET", u"/deals/type/"_s);
    QTest::mouseClick(type, Qt::LeftButton);
    // Gives a request or a sheet started by the tap the chance to appear before their absence is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(platform::Locator::instance().tryFind<DealsController>(), nullptr);
    EXPECT_EQ(window->findChild<PickListSheet *>(), nullptr);
    EXPECT_EQ(backend.countOf("GET", u"/deals/type/"_s), typeLoads);
}

// Each tab of the page keeps the reader's place (and the scheduler what is
// typed into it) across a reload that brings a renamed deal and one more
// log entry.
TEST_F(DealProfileTest, EachTabKeepsItsPlaceAcrossAReload)
{
    registerSchedulerStub();
    const auto logsOf = [](int count) { return dealUpdatesLog(7, count); };
    // Shared by the reloads: each raises it by one and uses it both in the deal's name and as the
    // length of the log. The first gives "Big deal 21" with 21 entries. As the name is new each
    // time, the wait cannot be met by what an earlier reload left behind.
    int entries = 20;
    backend.answer("GET", u"/deals/get_deal_logs/"_s, Answer::json(logsOf(entries)));
    window->resize(1280, 480);
    DealProfileScreenDesktop *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal" && !deals().isLoadingLogs(); }));
    const auto reload = [&] {
        QJsonObject renamed = fullDeal(7);
        // The counter is raised here, before the log is answered below, so name and log agree on
        // the number.
        renamed.insert(u"deal_name"_s, u"Big deal %1"_s.arg(++entries));
        backend.answer("GET", u"/deals/7/"_s, Answer::json(renamed));
        backend.answer("GET", u"/deals/get_deal_logs/"_s, Answer::json(logsOf(entries)));
        page->refresh();
        waitUntil([&] {
            return deals().dealDetail() && deals().dealDetail()->dealName == u"Big deal %1"_s.arg(entries)
                   && !deals().isLoadingDetail() && !deals().isLoadingLogs();
        });
    };
    EXPECT_TRUE(keepsPlace({.page = page, .reload = reload})) << "the overview";
    page->selectTab(DealProfileScreenDesktop::Logs);
    EXPECT_TRUE(keepsPlace({.page = page, .reload = reload})) << "the activity logs";
    page->selectTab(DealProfileScreenDesktop::Meeting);
    // The scheduler's field is looked up after its tab was selected. The helper is given the text
    // to type as well, so this tab is tested for its input and not just for its place.
    EXPECT_TRUE(keepsPlace({.page = page, .field = page->findChild<QLineEdit *>(u"schedulerInput"_s),
                            .typed = u"Kick-off"_s, .reload = reload}))
        << "the meeting";
    ShellPages::clear();
}

// The editors keep what is typed at their foot while they refill: the
// About drawer's choices as a list arrives, and each editor's refused save
// with its message under the field.
TEST_F(DealProfileTest, TheEditorsKeepTheReadersPlaceWhileTheyRefill)
{
    DealProfileScreenDesktop *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
    // Waits for the editor and for its opening movement to end, so positions are not taken while
    // it still slides. Null after a time-out, which callers check.
    const auto editorNamed = [&](const QString &title) {
        QWidget *editor = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (editor = window->findChild<QWidget *>(title)) != nullptr; }));
        settleAnimations();
        return editor;
    };
    const auto fieldOf = [](QWidget *editor, const QString &name) {
        for (DrawerTextField *field : editor->findChildren<DrawerTextField *>())
            if (field->objectName() == name)
                return field;
        // The cast gives both returns the same type; a bare nullptr would leave the lambda's
        // return type undecided.
        return static_cast<DrawerTextField *>(nullptr);
    };
    // Builds the step that disturbs the form: the required field is emptied and Save clicked, so a
    // message appears under that field, above the place where the reader types. The pointers are
    // captured by value because the returned function runs after this one has ended.
    const auto refusedSave = [](QWidget *editor, DrawerTextField *required) {
        return [editor, required] {
            required->setText(QString());
            auto *header = editor->findChild<EditDrawerHeader *>();
            QAbstractButton *save =
                header ? header->actionButton() : editor->findChild<QAbstractButton *>(u"dealSheetSave"_s);
            QMetaObject::invokeMethod(save, "click");
        };
    };
    // Waits until the editor is gone, as the drawer and the sheet share a title and the next
    // search must not find the old one.
    const auto closeEditor = [&](QWidget *editor, const QString &title) {
        closeDesktopEditDrawer(editor);
        EXPECT_TRUE(waitUntil([&] { return window->findChild<QWidget *>(title) == nullptr; }));
    };

    window->resize(1280, 420);
    page->openAboutDrawer();
    QWidget *about = editorNamed(u"Edit About Deal"_s);
    ASSERT_TRUE(about);
    // The inner input of the amount field, the widget that takes the typing.
    QWidget *amount = fieldOf(about, u"dealAmount"_s)->editor();
    // The reload swaps the list of one pipeline for a list of two while the reader types in the
    // amount. It counts as landed once the controller offers the new one, so the place is judged
    // after the choices were refilled.
    EXPECT_TRUE(keepsPlace({.page = about, .field = amount, .typed = u"25"_s,
                            .reload = [&] {
                                backend.answer("GET", u"/deals/pipeline/"_s,
                                               Answer::json(QJsonArray{dealOption(u"sales"_s, u"Sales"_s, 1),
                                                                       dealOption(u"ent"_s, u"Enterprise"_s, 2)}));
                                runTask(deals().fetchPipelines());
                            },
                            .at = 1,
                            .landed = [&] { return deals().pipelineValueByLabel().keys().contains(u"Enterprise"_s); }}))
        << "pipelines arriving";
    // The same drawer is used again, now with a save refused for its empty deal name; the amount
    // field further down has to keep its place.
    EXPECT_TRUE(keepsPlace({.page = about, .field = amount, .typed = u"0"_s,
                            .reload = refusedSave(about, fieldOf(about, u"dealName"_s)), .at = 1}))
        << "the About drawer's refused save";
    closeEditor(about, u"Edit About Deal"_s);
    // The small-screen sheet needs a small window, and a low one so that its form is longer than
    // the view.
    window->resize(400, 560);
    [](QWidget *context) -> QCoro::Task<void> {
        const auto onSaved = [] {};
        co_await showDealAboutSheet(context, 7, onSaved);
    }(window.get());
    QWidget *aboutSheet = editorNamed(u"Edit About Deal"_s);
    ASSERT_TRUE(aboutSheet);
    EXPECT_TRUE(keepsPlace({.page = aboutSheet, .field = fieldOf(aboutSheet, u"dealAmount"_s)->editor(), .typed = u"25"_s,
                            .reload = refusedSave(aboutSheet, fieldOf(aboutSheet, u"dealName"_s)), .at = 1}))
        << "the About sheet's refused save";
    closeEditor(aboutSheet, u"Edit About Deal"_s);

    // The business record editor in both shapes, with windows lower than in the other tests, so
    // the foot of the form lies out of view at first.
    const struct {
        const char *kind;
        QSize window;
        std::function<void()> open;
    } records[] = {
        {"drawer", QSize(1280, 420), [&] { page->openBusinessRecordDrawer(); }},
        {"sheet", QSize(400, 560), [&] { [](QWidget *context) -> QCoro::Task<void> {
             const auto onSaved = [] {};
             co_await showDealBusinessRecordSheet(context, 7, onSaved);
         }(window.get()); }},
    };
    for (const auto &record : records) {
        SCOPED_TRACE(record.kind);
        window->resize(record.window);
        record.open();
        QWidget *editor = editorNamed(u"Edit Business Record"_s);
        ASSERT_TRUE(editor);
        // The ZIP is the last field of the form and the business name the first, so the message
        // appears as far from the typing as it can and moves what lies below it.
        EXPECT_TRUE(keepsPlace({.page = editor, .field = fieldOf(editor, u"ZIP"_s)->editor(), .typed = u"411"_s,
                                .reload = refusedSave(editor, fieldOf(editor, u"Business Name"_s)), .at = 1}))
            << "the business record's refused save";
        closeEditor(editor, u"Edit Business Record"_s);
    }
}
