// The outreach pickers: the add-leads tab's cards and where they lead, the
// leads picker (one request for every lead, the local search, single and
// bulk hand-over through the opener's callback), the master-contact picker
// on its route and the saved-list page's imports.

#include "tests/support/shown_icons.h"
#include "tests/app/core/data_layer_fixture.h"

#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_load_error.h"
#include "app/bulk_import/ui/pickers/add_contact_picker_screen.h"
#include "app/contacts/add_contact_list_controller.h"
#include "app/contacts/contact_list_controller.h"
#include "app/bulk_import/ui/pickers/add_from_leads_controller.h"
#include "app/bulk_import/ui/pickers/add_from_leads_screen.h"
#include "app/bulk_import/outreach_csv_import_model.h"
#include "app/bulk_import/ui/pickers/add_leads_tab.h"
#include "app/bulk_import/ui/pickers/add_via_list_screen.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/bulk_import/ui/pickers/import_pickers_feature.h"
#include "app/bulk_import/ui/pickers/person_list_view.h"
#include "app/core/app_pages.h"
#include "app/core/svg_gen_image.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/app_routes.h"
#include "tests/support/keeps_place.h"
#include "tests/support/screen_shots.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Builds one lead in the shape of the records endpoint. The LinkedIn link carries the id while the
// website is the same for each lead, so handing over the wrong lead shows up in the link. A lead
// built without a seniority still has the key, with an empty string.
QJsonObject leadJson(qint64 id, const QString &name, const QString &last, const QString &email, const QString &company,
                     const QString &seniority = {})
{
    return QJsonObject{{u"id"_s, id},          {u"name"_s, name},       {u"last_name"_s, last},
                       {u"email"_s, email},    {u"company"_s, company}, {u"seniority"_s, seniority},
                       {u"person_linkedin_url"_s, u"https://linkedin.example/in/%1"_s.arg(id)},
                       {u"website"_s, u"https://site.example"_s}};
}

// Wraps the rows as a complete listing: both totals equal the number of rows, and "next" and
// "previous" are present but null, so the body itself promises no further page.
QJsonObject leadsBody(const QJsonArray &rows)
{
    return QJsonObject{{u"totalData"_s, rows.size()}, {u"count"_s, rows.size()}, {u"next"_s, QJsonValue()},
                       {u"previous"_s, QJsonValue()}, {u"results"_s, rows}};
}

// The three leads step down in completeness, and the tests rely on it: 1 has every field, 2 lacks
// last name and seniority, 3 has only its id and the two generated links. Changing one alters the
// expected search hits, initials, card lines and payloads further down.
const QJsonArray kLeads{
    leadJson(1, u"Ann"_s, u"Smith"_s, u"ann@acme.io"_s, u"Acme"_s, u"CTO"_s),
    leadJson(2, u"Bo"_s, u""_s, u"bo@beta.io"_s, u"Beta Labs"_s),
    leadJson(3, u""_s, u""_s, u""_s, u""_s),
};

// What a callback was handed, and whether it fails.
struct Handed {
    // One entry per invocation, including those that go on to fail, so indexes count attempts
    // rather than successful hand-overs.
    QList<QJsonArray> calls;
    bool fail = false;
    // The closure keeps a pointer to this object, so the object must outlive whoever holds the
    // callback. `fail` is read when the callback runs, not when it is made, which lets a test
    // switch a picker that is already open between refusing and accepting.
    ContactImportCallback callback()
    {
        // The people are taken by value so that the coroutine owns them. The call is recorded
        // before the throw; the exception then travels inside the task and surfaces where the
        // picker awaits it.
        return [this](QJsonArray people) -> QCoro::Task<void> {
            calls.append(people);
            if (fail)
                throw std::runtime_error("refused");
            co_return;
        };
    }
    // Names of the people in one recorded call, in the order they were handed over. The call must
    // exist: `at` does not tolerate an index past the end, so tests wait for the call or check the
    // count first. A person without a name yields an empty string.
    QStringList names(int call) const
    {
        QStringList out;
        for (const QJsonValue &person : calls.at(call))
            out.append(person[u"name"_s].toString());
        return out;
    }
};

// Fixture for the pickers: a signed-in session against the loopback backend, a router holding the
// picker routes, and a recorder to pass as the opener's callback. Tests queue a backend answer
// first and open the route afterwards, because the pages load as soon as they are opened.
class ImportPickersTest : public DataLayerTest
{
protected:
    // The base fixture comes first because signing in and opening routes build on what it sets up.
    // The asset root points at the source tree so that icons can be loaded from there.
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        SvgGenImage::setAssetRoot(QStringLiteral(RIVEVAD_SOURCE_DIR));
        appRouter = openAppRoutes(pages, [] { registerImportPickers(); });
    }
    // Undone in reverse: the global router pointer is cleared before the router it points at is
    // destroyed, then the pages go, and the base fixture last. The import hook is global too and
    // may hold a lambda referring to a finished test's locals, so it is emptied here for the next
    // test.
    void TearDown() override
    {
        platform::Router::setInstance(nullptr);
        appRouter.reset();
        AppPages::clearPages();
        OutreachImportHook::current() = {};
        DataLayerTest::TearDown();
    }
    // The page now on top of the router, or null when it is of another type. Callers assert on the
    // result, so a tap that led to the wrong place fails there and not in a later dereference.
    template <class Page>
    Page *top()
    {
        return qobject_cast<Page *>(appRouter->currentPage());
    }
    // Saves the whole window the widget sits in, not just the widget.
    void shot(QWidget *widget, const QString &name)
    {
        saveShot(*widget->window(), u"bulk_import"_s, name);
    }
    // Looks the controller up on each call. After a route has been left and opened again, call
    // this anew instead of using a reference taken before.
    AddFromLeadsController &leadsPicker() { return platform::Locator::instance().find<AddFromLeadsController>(); }

    std::unique_ptr<platform::Router> appRouter;
    Handed handed;
};

// Follows two cards to their destinations. Without callbacks the tab offers the saved lists; with
// a leads callback the leads card appears last and the saved-list card is gone, even though its
// own callback is set, so tapping it reports false.
TEST_F(ImportPickersTest, TheTabShowsThreeCardsAndHandsEachPickerItsCallback)
{
    {
        AddLeadsTab bare;
        EXPECT_EQ(bare.cardTitles(), (QStringList{u"Add contacts"_s, u"Add via list"_s, u"Import CSV"_s}));
    }
    backend.answer("GET", u"/records/"_s, Answer::json(leadsBody(kLeads)));
    AddLeadsTab::Callbacks callbacks;
    callbacks.onAddFromLeads = handed.callback();
    callbacks.onAddViaList = handed.callback(); // hidden with the leads card
    auto *tab = new AddLeadsTab(callbacks);
    EXPECT_EQ(tab->cardTitles(), (QStringList{u"Add contacts"_s, u"Import CSV"_s, u"Add From Leads"_s}));
    EXPECT_FALSE(tab->tapCard(u"Add via list"_s));
    for (const QString &icon : {u"user_plus"_s, u"file_upload_line"_s, u"group"_s, u"arrow_right_small"_s})
        EXPECT_TRUE(test_support::findIcon(tab, icon)) << icon.toStdString();
    tab->resize(420, 500);
    shot(tab, u"add_leads_tab"_s);

    ASSERT_TRUE(tab->tapCard(u"Add From Leads"_s));
    auto *page = top<AddFromLeadsScreen>();
    ASSERT_TRUE(page);
    // Every lead in one request.
    ASSERT_TRUE(waitUntil([&] { return !leadsPicker().isLoading(); }));
    // One request with `all=true` for three cards: the picker asks for the whole set up front and
    // does no paging, which is what lets its search run locally.
    const auto requests = backend.requestsTo("GET", u"/records/"_s);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().rawQuery, u"all=true"_s);
    ASSERT_EQ(page->list()->cards().size(), 3);
    runTask(leadsPicker().addLead(leadsPicker().leads().first()));
    ASSERT_EQ(handed.calls.size(), 1) << "the route's controller has the tab's callback";

    // "Import CSV" hands its completion to the CSV import page under the key
    // that page reads.
    bool completed = false;
    // Set only now, after the first tab was built, so a second tab is created further down from
    // the extended callbacks.
    callbacks.onImportCsv = [&completed]() -> QCoro::Task<void> {
        completed = true;
        co_return;
    };
    QVariantMap csvArguments;
    QStackedWidget csvHost;
    // A stand-alone router whose CSV route merely records its arguments, so the hand-over is
    // checked without building the real import page. The host and the argument map are declared
    // before it and therefore outlive it.
    platform::Router csvRouter({{u"/home"_s, {}, [](const QVariantMap &) { return new QWidget; }},
                                {u"/import-csv"_s, {}, [&csvArguments](const QVariantMap &args) {
                                     csvArguments = args;
                                     return new QWidget;
                                 }}},
                               &csvHost);
    // With no transition time the navigation does not depend on an animation running.
    csvRouter.setTransitionDuration(0);
    platform::Router::setInstance(&csvRouter);
    AddLeadsTab csvTab(callbacks);
    ASSERT_TRUE(csvTab.tapCard(u"Import CSV"_s));
    // The CSV router is a local of this test, so the global pointer goes back to the fixture's
    // router as soon as the tap has navigated.
    platform::Router::setInstance(appRouter.get());
    const QVariant completion = csvArguments.value(OutreachCsvImportModel::kCompletionArgument);
    // A QVariant gives back a default-constructed value when the type does not match, so the type
    // is checked before the completion is taken out and run. Running it, rather than only finding
    // it, proves that it is the one given to the tab.
    ASSERT_TRUE(completion.canConvert<CsvImportCompletion>());
    runTask(completion.value<CsvImportCompletion>()());
    EXPECT_TRUE(completed);
    // The tab was created without a parent, so nothing else deletes it.
    delete tab;
}

// Drives the controller directly, without a page: one fetch, then each query is set and the result
// read straight away, with no waiting in between because the filter works on the leads already
// loaded.
TEST_F(ImportPickersTest, LeadSearchIsLocalOverNameEmailAndCompany)
{
    backend.answer("GET", u"/records/"_s, Answer::json(leadsBody(kLeads)));
    AddFromLeadsController picker(handed.callback());
    runTask(picker.fetchLeads());
    struct Case {
        QString query;
        QList<qint64> ids;
    };
    // "ann s" matches across the join of first and last name. A single space matches even lead 3,
    // whose name is nothing but that join. " ann" finds no one although lead 1's e-mail starts
    // with "ann": the fields are not strung together with spaces, or the query would match where
    // the name ends and the e-mail begins.
    const QList<Case> cases{
        {u""_s, {1, 2, 3}},
        {u" "_s, {1, 2, 3}}, // the space between first and last name
        {u"ann s"_s, {1}},
        {u"BETA"_s, {2}},    // the company, ignoring case
        {u"@acme"_s, {1}},   // the e-mail
        {u" ann"_s, {}},     // not trimmed
        {u"zzz"_s, {}},
    };
    for (const Case &c : cases) {
        picker.searchQuery.set(c.query);
        QList<qint64> ids;
        for (const Lead &lead : picker.filtered())
            ids.append(lead.id);
        EXPECT_EQ(ids, c.ids) << c.query.toStdString();
    }
}

// Pins the payload a lead is turned into. The comparison is of whole objects, so an extra key,
// such as the lead's id, would fail as well as a missing one.
TEST_F(ImportPickersTest, LeadPayloadAndAvatar)
{
    backend.answer("GET", u"/records/"_s, Answer::json(leadsBody(kLeads)));
    AddFromLeadsController picker(handed.callback());
    runTask(picker.fetchLeads());
    const QJsonObject ann = AddFromLeadsController::toPayload(picker.leads().at(0));
    // The keys differ from the backend's: seniority becomes "title", company becomes
    // "company_name", person_linkedin_url becomes "linkedin_url", and the two name parts are
    // joined into one.
    EXPECT_EQ(ann, (QJsonObject{{u"name"_s, u"Ann Smith"_s},
                                {u"email"_s, u"ann@acme.io"_s},
                                {u"title"_s, u"CTO"_s},
                                {u"company_name"_s, u"Acme"_s},
                                {u"linkedin_url"_s, u"https://linkedin.example/in/1"_s},
                                {u"website"_s, u"https://site.example"_s}}));
    // The join leaves no stray space when a part is missing: "Bo" with an empty last name stays
    // "Bo", and two empty parts give an empty name. The "Unknown" seen on a card is display text
    // only and is not handed over.
    EXPECT_EQ(AddFromLeadsController::toPayload(picker.leads().at(1))[u"name"_s], u"Bo"_s);
    EXPECT_EQ(AddFromLeadsController::toPayload(picker.leads().at(2))[u"name"_s], u""_s);
    // One letter from each name part that exists: "Ann Smith" gives "AS", "Bo" alone gives "B",
    // and "?" stands in when there is no name.
    EXPECT_EQ(AddFromLeadsController::initials(picker.leads().at(0)), u"AS"_s);
    EXPECT_EQ(AddFromLeadsController::initials(picker.leads().at(1)), u"B"_s);
    EXPECT_EQ(AddFromLeadsController::initials(picker.leads().at(2)), u"?"_s);
}

// Takes the page through failure, retry and an empty search result. The list's one message text
// serves both the failed load and the search without hits, so the two wordings are compared
// exactly.
TEST_F(ImportPickersTest, AFailedLoadShowsRetry)
{
    backend.answer("GET", u"/records/"_s, Answer::json(QJsonObject{{u"detail"_s, u"down"_s}}, 500));
    ASSERT_TRUE(appRouter->toNamed(u"/add-from-leads"_s, {}));
    auto *page = top<AddFromLeadsScreen>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return !leadsPicker().isLoading(); }));
    EXPECT_EQ(page->list()->messageText(), u"Failed to load leads"_s);
    EXPECT_TRUE(page->list()->retryButton()->isVisible());

    // The good answer has to be in place before the click, because Retry sends its request from
    // there.
    backend.answer("GET", u"/records/"_s, Answer::json(leadsBody(kLeads)));
    page->list()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->list()->cards().size() == 3; }));
    EXPECT_FALSE(leadsPicker().errorText().has_value());
    // Read without waiting: typing filters the loaded leads at once. The load error is gone by
    // now, so the message comes from the search alone.
    page->searchField()->setText(u"nobody"_s);
    EXPECT_EQ(page->list()->messageText(), u"No leads found"_s);
}

// One long session on a single page, so the recorded calls add up: 0 is the refused single add, 1
// is Ann, 2 the refused bulk add, 3 Bo. A step inserted in between shifts the indexes and totals
// checked after it.
TEST_F(ImportPickersTest, SingleAndBulkAddsOfLeads)
{
    backend.answer("GET", u"/records/"_s, Answer::json(leadsBody(kLeads)));
    ASSERT_TRUE(appRouter->toNamed(u"/add-from-leads"_s, person_import::arguments(handed.callback())));
    auto *page = top<AddFromLeadsScreen>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->list()->cards().size() == 3; }));
    AddFromLeadsController &picker = leadsPicker();
    // The cards are looked up by lead id, not by position. This pointer is used again after the
    // add, so the test also relies on the card being updated in place and not replaced.
    PersonCard *ann = page->list()->card(1);
    // Title and company share a line, joined by a dot. Empty lines are left out: lead 3 is reduced
    // to the single line "Unknown".
    EXPECT_EQ(ann->shownLines(), (QStringList{u"Ann Smith"_s, u"CTO · Acme"_s, u"ann@acme.io"_s}));
    EXPECT_EQ(page->list()->card(3)->shownLines(), QStringList{u"Unknown"_s});
    EXPECT_EQ(page->list()->card(3)->avatarText(), u"?"_s);

    // A failing callback leaves the lead addable.
    handed.fail = true;
    ann->addButton()->button()->click();
    // The call is recorded before the callback throws, so its count alone would not show that the
    // picker has dealt with the failure. An empty `addingIds` does, and only then is the button's
    // text meaningful.
    ASSERT_TRUE(waitUntil([&] { return handed.calls.size() == 1 && picker.addingIds.isEmpty(); }));
    EXPECT_EQ(ann->addButton()->shownText(), u"Add"_s);
    handed.fail = false;
    runTask(picker.addLead(picker.leads().at(0)));
    EXPECT_EQ(handed.names(1), QStringList{u"Ann Smith"_s});
    EXPECT_EQ(ann->addButton()->shownText(), u"Added"_s);
    EXPECT_TRUE(test_support::findIcon(ann->addButton(), u"check_mark"_s)) << "the green chip's tick";
    // The total stays at 2, the refused attempt and the successful one: the picker drops a lead it
    // has already added before reaching the callback.
    runTask(picker.addLead(picker.leads().at(0)));
    EXPECT_EQ(handed.calls.size(), 2) << "an added lead is not handed twice";
    QTest::mouseClick(ann, Qt::LeftButton);
    EXPECT_TRUE(picker.selectedIds.isEmpty()) << "an added card ignores taps";

    // Select Bo and the nameless lead; a search hides the nameless one.
    // On screen a card's change of selection animates.
    page->window()->resize(420, 760);
    page->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page->window()));
    PersonCard *bo = page->list()->card(2);
    ASSERT_TRUE(waitUntil([&] { return bo->isVisible(); }));
    QTest::mouseClick(bo, Qt::LeftButton);
    // The card's fill and border and its tick mark change over 150 ms.
    for (QVariantAnimation *change : {bo->change(), bo->checkMark()->change()}) {
        ASSERT_EQ(change->state(), QAbstractAnimation::Running);
        EXPECT_EQ(change->duration(), 150);
        change->setCurrentTime(75);
    }
    EXPECT_GT(bo->level(), 0.0);
    EXPECT_LT(bo->level(), 1.0);
    EXPECT_GT(bo->checkMark()->level(), 0.0);
    EXPECT_LT(bo->checkMark()->level(), 1.0);
    // Moving the time to the full duration finishes each animation, so the levels can be compared
    // with exactly 1.0.
    for (QVariantAnimation *change : {bo->change(), bo->checkMark()->change()})
        change->setCurrentTime(150);
    EXPECT_EQ(bo->level(), 1.0);
    EXPECT_EQ(bo->checkMark()->level(), 1.0);
    // Grabbing renders the mark, so it has been painted at its final level before its icon is
    // looked for.
    bo->checkMark()->grab();
    EXPECT_TRUE(test_support::findIcon(bo->checkMark(), u"check"_s)) << "the mark's white tick";
    QTest::mouseClick(page->list()->card(3), Qt::LeftButton);
    EXPECT_EQ(page->list()->selectionBar()->addButton()->text(), u"Add 2 leads"_s);
    page->searchField()->setText(u"bo"_s);
    EXPECT_EQ(page->list()->selectionBar()->addButton()->text(), u"Add 2 leads"_s) << "hidden ones still count";
    shot(page, u"add_from_leads"_s);

    // The search "bo" is still in the field during both bulk adds. The button counts both selected
    // leads, yet only Bo is sent. Success then empties the whole selection, so lead 3 ends up
    // neither selected nor added, and `addedIds` holds 1 and 2.
    handed.fail = true;
    runTask(picker.addSelected());
    EXPECT_EQ(picker.selectedIds().size(), 2) << "a failed bulk add keeps the selection";
    EXPECT_FALSE(picker.isAddingSelected());
    handed.fail = false;
    page->list()->selectionBar()->addButton()->click();
    ASSERT_TRUE(waitUntil([&] { return picker.selectedIds.isEmpty(); }));
    EXPECT_EQ(handed.names(3), QStringList{u"Bo"_s}) << "only the shown selection is sent";
    EXPECT_EQ(picker.addedIds(), (QList<qint64>{1, 2}));
    EXPECT_FALSE(page->list()->selectionBar()->isVisible());

    // Everything selected already added: nothing happens at all.
    picker.toggleSelect(1);
    runTask(picker.addSelected());
    EXPECT_EQ(handed.calls.size(), 4);
    EXPECT_EQ(picker.selectedIds(), QList<qint64>{1});

    // Coming back starts over: nothing added or selected, the leads loaded again.
    appRouter->back();
    ASSERT_TRUE(appRouter->toNamed(u"/add-from-leads"_s, person_import::arguments(handed.callback())));
    ASSERT_TRUE(waitUntil([&] { return !leadsPicker().isLoading(); }));
    // The count covers both openings, one request each, so the second opening did not reuse the
    // leads of the first.
    EXPECT_EQ(backend.requestsTo("GET", u"/records/"_s).size(), 2);
    EXPECT_TRUE(leadsPicker().addedIds.isEmpty());
    EXPECT_TRUE(leadsPicker().selectedIds.isEmpty());
}

// Builds a master contact. The company arrives as "business_name" here, not "company" as for
// leads, and the fixed last name explains the "Lee" in the expected names. The e-mail is a
// parameter because an empty one decides whether the contact is listed at all.
QJsonObject contactJson(qint64 id, const QString &name, const QString &email)
{
    return QJsonObject{{u"id"_s, id}, {u"name"_s, name}, {u"last_name"_s, u"Lee"_s}, {u"email"_s, email},
                       {u"title"_s, u"Buyer"_s}, {u"business_name"_s, u"Gamma"_s}};
}

// The contact picker opened by someone who supplied a callback: both contacts are listed, selected
// by tapping and handed over in a single call, in list order.
TEST_F(ImportPickersTest, ContactPickerListsMasterContactsForTheCallback)
{
    const QJsonArray rows{contactJson(5, u"Cy"_s, u"cy@g.io"_s), contactJson(6, u"Di"_s, u""_s)};
    backend.answer("GET", u"/mastercontacts/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 2}, {u"next"_s, QJsonValue()}, {u"results"_s, rows}}));
    ASSERT_TRUE(appRouter->toNamed(u"/add-contact-list"_s, person_import::arguments(handed.callback())));
    auto *page = top<import_pickers::AddContactScreen>();
    ASSERT_TRUE(page);
    // With a callback, contacts without an e-mail are offered too.
    ASSERT_TRUE(waitUntil([&] { return page->list()->cards().size() == 2; })) << page->list()->messageText().toStdString();
    EXPECT_EQ(page->list()->card(5)->shownLines(), (QStringList{u"Cy Lee"_s, u"Buyer · Gamma"_s, u"cy@g.io"_s}));
    QTest::mouseClick(page->list()->card(5), Qt::LeftButton);
    QTest::mouseClick(page->list()->card(6), Qt::LeftButton);
    EXPECT_EQ(page->list()->selectionBar()->addButton()->text(), u"Add 2 contacts"_s);
    shot(page, u"add_contact_list"_s);
    page->list()->selectionBar()->addButton()->click();
    ASSERT_TRUE(waitUntil([&] { return handed.calls.size() == 1; }));
    EXPECT_EQ(handed.names(0), (QStringList{u"Cy Lee"_s, u"Di Lee"_s}));
}

// The same route without a callback. The contact lacking an e-mail, id 101, is dropped from the
// first page, which leaves 19 of 20, and the second page is requested only once the reader reaches
// the bottom.
TEST_F(ImportPickersTest, ContactPickerWithoutCallbackListsOnlyContactsWithEmailAndPagesOn)
{
    QJsonArray first; // a full page of 20, one without an e-mail
    for (int i = 0; i < 20; ++i)
        first.append(contactJson(100 + i, u"P%1"_s.arg(i), i == 1 ? u""_s : u"p%1@x.io"_s.arg(i)));
    // "next" is null even on the first page while the count says 21, so asking for page 2 here
    // cannot depend on a next link. The rows are captured by value because the handler belongs to
    // the backend and runs later.
    backend.handle("GET", u"/mastercontacts/"_s, [first](const loopback::RecordedRequest &request) {
        const bool second = request.query.queryItemValue(u"page"_s) == u"2"_s;
        return Answer::json(QJsonObject{{u"count"_s, 21},
                                        {u"next"_s, QJsonValue()},
                                        {u"results"_s, second ? QJsonArray{contactJson(200, u"Q"_s, u"q@x.io"_s)} : first}});
    });
    ASSERT_TRUE(appRouter->toNamed(u"/add-contact-list"_s, {}));
    auto *page = top<import_pickers::AddContactScreen>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->list()->cards().size() == 19; })) << page->list()->cards().size();
    EXPECT_FALSE(page->list()->card(101)) << "without a callback a contact needs an e-mail";
    QScrollBar *bar = page->list()->scrollArea()->verticalScrollBar();
    // The scroll range is known only after the cards have been laid out. Until then the maximum is
    // 0, and setting the bar to it would not move anything.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; }));
    EXPECT_EQ(backend.requestsTo("GET", u"/mastercontacts/"_s).size(), 1) << "a long list waits for the scroll";
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitUntil([&] { return page->list()->card(200) != nullptr; }));
    // 19 shown from the first page plus the one contact of the second.
    EXPECT_EQ(page->list()->cards().size(), 20);
    EXPECT_EQ(backend.requestsTo("GET", u"/mastercontacts/"_s).last().query.queryItemValue(u"page"_s), u"2"_s);
}

// Both person pickers keep the reader's place (and the leads picker its
// search being typed) when a card's add is answered, and the contacts when
// their next page comes in.
TEST_F(ImportPickersTest, ThePickersKeepTheReadersPlaceAcrossAnAddAndANextPage)
{
    // Twenty leads make the list taller than the window, so there is a place to lose. The text
    // typed later, "x.io", occurs in each lead's e-mail, so the search stays in use without
    // shortening the list.
    QJsonArray leads;
    for (int i = 1; i <= 20; ++i)
        leads.append(leadJson(i, u"Lead%1"_s.arg(i), u"Smith"_s, u"lead%1@x.io"_s.arg(i), u"Acme"_s));
    backend.answer("GET", u"/records/"_s, Answer::json(leadsBody(leads)));
    ASSERT_TRUE(appRouter->toNamed(u"/add-from-leads"_s, person_import::arguments(handed.callback())));
    auto *leadsPage = top<AddFromLeadsScreen>();
    ASSERT_TRUE(leadsPage);
    leadsPage->window()->resize(420, 700);
    leadsPage->window()->show();
    ASSERT_TRUE(waitUntil([&] { return leadsPage->list()->cards().size() >= 10; }));
    EXPECT_TRUE(keepsPlace({.page = leadsPage,
                            .field = leadsPage->searchField(),
                            .typed = u"x.io"_s,
                            .reload = [&] { runTask(leadsPicker().addLead(leadsPicker().leads().at(4))); }}));
    EXPECT_EQ(handed.calls.size(), 1);
    appRouter->back();

    QJsonArray first;
    for (int i = 0; i < 20; ++i)
        first.append(contactJson(100 + i, u"P%1"_s.arg(i), u"p%1@x.io"_s.arg(i)));
    // This time the first page does carry a next link and the second ends the chain, with 22
    // contacts in all.
    backend.handle("GET", u"/mastercontacts/"_s, [first](const loopback::RecordedRequest &request) {
        const bool second = request.query.queryItemValue(u"page"_s) == u"2"_s;
        return Answer::json(QJsonObject{{u"count"_s, 22},
                                        {u"next"_s, second ? QJsonValue() : QJsonValue(u"?page=2"_s)},
                                        {u"results"_s, second ? QJsonArray{contactJson(200, u"Q"_s, u"q@x.io"_s),
                                                                           contactJson(201, u"R"_s, u"r@x.io"_s)}
                                                              : first}});
    });
    ASSERT_TRUE(appRouter->toNamed(u"/add-contact-list"_s, person_import::arguments(handed.callback())));
    auto *contactsPage = top<import_pickers::AddContactScreen>();
    ASSERT_TRUE(contactsPage);
    ASSERT_TRUE(waitUntil([&] { return contactsPage->list()->cards().size() >= 10; }));
    auto &contacts = platform::Locator::instance().find<AddContactListController>();
    // Waits until 103 is recorded as added before returning, so the change is complete when the
    // reload step ends. The next check does the same with 201, the last contact of page 2, whose
    // card means that the whole page has arrived.
    EXPECT_TRUE(keepsPlace({.page = contactsPage, .reload = [&] {
                                contactsPage->list()->card(103)->addButton()->button()->click();
                                waitUntil([&] { return contacts.addedIds().contains(103); });
                            }}));
    EXPECT_TRUE(keepsPlace({.page = contactsPage, .reload = [&] {
                                contacts.loadMore();
                                waitUntil([&] { return contactsPage->list()->card(201) != nullptr; });
                            }}));
}

// A first load that fails shows why in the list's place, never the line that
// says there is no one: the contact picker and the saved lists.
TEST_F(ImportPickersTest, AFailedFirstLoadIsNotShownAsEmpty)
{
    // The failure must not read as an empty result. The same page is then retried against a truly
    // empty answer, which is the one case where "No contacts found" may appear.
    backend.answer("GET", u"/mastercontacts/"_s, Answer::detail(500, u"down"_s));
    ASSERT_TRUE(appRouter->toNamed(u"/add-contact-list"_s, person_import::arguments(handed.callback())));
    auto *page = top<import_pickers::AddContactScreen>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return !page->list()->messageText().isEmpty(); }));
    EXPECT_NE(page->list()->messageText(), u"No contacts found"_s);
    // `isVisibleTo` asks whether the button would show if the list did, so the check holds without
    // the window being on screen.
    EXPECT_TRUE(page->list()->retryButton()->isVisibleTo(page->list()));
    backend.answer("GET", u"/mastercontacts/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 0}, {u"next"_s, QJsonValue()}, {u"results"_s, QJsonArray{}}}));
    page->list()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->list()->messageText() == u"No contacts found"_s; }));

    backend.answer("GET", u"/lists/"_s, Answer::detail(500, u"lists down"_s));
    // The saved-list page is not opened by route here, so the test gives it a window of its own
    // with an overlay host.
    QWidget window;
    window.resize(420, 700);
    platform::OverlayHost::install(&window);
    auto *column = new QVBoxLayout(&window);
    auto *lists = new AddViaListScreen(ContactImportCallback{});
    column->addWidget(lists);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return !lists->messageText().isEmpty(); }));
    EXPECT_NE(lists->messageText(), u"No contact lists found"_s);
    EXPECT_NE(lists->findChild<DtLoadErrorPanel *>(), nullptr) << "the failure with Retry";
}

// The saved-list page: members with record data become people; each
// outcome leaves the list's button in its state with its message.
TEST_F(ImportPickersTest, SavedListImports)
{
    const QJsonObject list{{u"id"_s, 40}, {u"list_name"_s, u"Fair"_s}, {u"record_count"_s, 1},
                           {u"description"_s, u"Met at the fair"_s}};
    backend.answer("GET", u"/lists/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 1}, {u"next"_s, QJsonValue()}, {u"results"_s, QJsonArray{list}}}));
    // Answers the request for one list's members. `eve` carries record data and can become a
    // person; `bare` has only ids and cannot.
    const auto members = [](const QJsonArray &records) {
        return Answer::json(QJsonObject{{u"id"_s, 40}, {u"list_name"_s, u"Fair"_s}, {u"list_records"_s, records}});
    };
    const QJsonObject eve{{u"id"_s, 1}, {u"object_id"_s, 9},
                          {u"record_data"_s, QJsonObject{{u"id"_s, 9}, {u"name"_s, u"Eve"_s}, {u"email"_s, u"eve@x.io"_s}}}};
    const QJsonObject bare{{u"id"_s, 2}, {u"object_id"_s, 10}};

    struct Case {
        const char *what;
        Answer members;
        // An empty object and no value are different cases: the first is an answer without a count
        // and succeeds, the second is no answer and fails.
        std::optional<QJsonObject> answer; // the workspace's; none: no answer
        bool withCallback;
        AddViaListScreen::ImportState state;
        QString toast;
    };
    // The workspace's own count wins over the number sent: one person goes out, 3 come back, the
    // toast says 3. Without a count the number sent is used, in the singular for one. An answer
    // listing errors counts as a failure. In the callback row the hook would give no answer, so
    // ending in `done` without a toast shows that the callback took its place.
    const QList<Case> cases{
        {"no member with data", members({bare}), QJsonObject{}, false, AddViaListScreen::ImportState::idle,
         u"No contacts found in \"Fair\""_s},
        {"members cannot be read", Answer::detail(500, u"lists down"_s), QJsonObject{}, false,
         AddViaListScreen::ImportState::idle, u"Failed to import from \"Fair\""_s},
        {"workspace counts people", members({eve, bare}), QJsonObject{{u"people"_s, 3}}, false,
         AddViaListScreen::ImportState::done, u"3 contacts imported from \"Fair\""_s},
        {"workspace without count", members({eve}), QJsonObject{}, false, AddViaListScreen::ImportState::done,
         u"1 contact imported from \"Fair\""_s},
        {"workspace lists errors", members({eve}), QJsonObject{{u"errors"_s, QJsonArray{u"bad"_s}}}, false,
         AddViaListScreen::ImportState::idle, u"Failed to import from \"Fair\""_s},
        {"workspace gives no answer", members({eve}), std::nullopt, false, AddViaListScreen::ImportState::idle,
         u"Failed to import from \"Fair\""_s},
        {"callback", members({eve}), std::nullopt, true, AddViaListScreen::ImportState::done, {}},
    };
    QList<QJsonArray> sent;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        backend.answer("GET", u"/lists/*/"_s, c.members);
        const std::optional<QJsonObject> answer = c.answer;
        // The hook is replaced for each row. It refers to `sent` by reference, so it must not be
        // called after this test; the fixture's tear-down clears it.
        OutreachImportHook::current().importContacts = [&sent, answer](QJsonArray people)
            -> QCoro::Task<std::optional<QJsonObject>> {
            sent.append(people);
            co_return answer;
        };
        handed.calls.clear();
        // A fresh window and page per row, destroyed at the end of the pass, so neither the
        // button's state nor a toast carries over to the next.
        QWidget window;
        window.resize(420, 700);
        platform::OverlayHost::install(&window);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto *page = new AddViaListScreen(c.withCallback ? handed.callback() : ContactImportCallback{});
        column->addWidget(page);
        window.show();
        ASSERT_TRUE(waitUntil([&] { return page->card(40) != nullptr; }));
        if (std::string(c.what) == "callback") {
            EXPECT_TRUE(test_support::findIcon(page->card(40), u"bullet_list"_s)) << "the list tile's icon";
            shot(page, u"add_via_list"_s);
        }
        // Runs the import to its end, so state and toast can be read directly afterwards without
        // polling.
        runTask(page->importList(ContactList::fromJson(list)));
        EXPECT_EQ(page->importState(40), c.state);
        if (c.state == AddViaListScreen::ImportState::done) {
            // The green chip is a pill, about as high as its two round ends
            // (radius 14), not a rounded box stretched to the card's height.
            QWidget *chip = page->card(40)->findChild<QWidget *>(u"importedChip"_s);
            ASSERT_TRUE(chip);
            // 28 is twice the radius of 14. The chip gets its height only when the card is laid
            // out again, hence the wait before the upper limit is checked.
            ASSERT_TRUE(waitUntil([&] { return chip->isVisible() && chip->height() >= 28; }));
            EXPECT_LE(chip->height(), 32);
            shot(page, u"add_via_list_done"_s);
        }
        // Stays empty when no toast is found, which is what the callback row expects.
        QString toast;
        for (const ToastCard *card : window.findChildren<ToastCard *>())
            toast = card->message();
        EXPECT_EQ(toast, c.toast) << toast.toStdString();
        if (c.withCallback) {
            ASSERT_EQ(handed.calls.size(), 1);
            // Fields missing from the record data are handed over as empty strings rather than
            // left out, and the record's id is not passed on.
            EXPECT_EQ(handed.calls.first(),
                      (QJsonArray{QJsonObject{{u"name"_s, u"Eve"_s}, {u"email"_s, u"eve@x.io"_s}, {u"title"_s, u""_s},
                                              {u"company_name"_s, u""_s}, {u"website"_s, u""_s}}}));
        }
    }
    // Entry 0 belongs to the third row, "workspace counts people": the first two never reach the
    // hook, one having no one to send and the other failing to read the members. That row has two
    // members, of which only Eve is sent.
    EXPECT_EQ(sent.at(0).size(), 1) << "the member without record data is skipped";
}

// The saved lists keep the reader's place when the next page comes in, when
// a list changed on the server is read again and when an import is answered,
// and the search being typed when its answer comes.
TEST_F(ImportPickersTest, TheSavedListsKeepTheReadersPlace)
{
    // Shared with the handler by reference, so changing it later makes the server report a
    // different count for list 5 on the next read.
    int recordsOfFive = 3;
    backend.handle("GET", u"/lists/"_s, [&recordsOfFive](const loopback::RecordedRequest &request) {
        const bool second = request.query.queryItemValue(u"page"_s) == u"2"_s;
        QJsonArray results;
        // The space in the typed text may appear encoded or plain in the query string, so both
        // spellings are recognised as the search.
        if (request.query.toString().contains(u"List%201"_s) || request.query.toString().contains(u"List 1"_s)) {
            for (int i : {1, 10, 11})
                results.append(QJsonObject{{u"id"_s, i}, {u"list_name"_s, u"List %1"_s.arg(i)}, {u"record_count"_s, 3}});
            return Answer::json(QJsonObject{{u"count"_s, 3}, {u"next"_s, QJsonValue()}, {u"results"_s, results}});
        }
        // Page 1 holds lists 1 to 20 and page 2 holds 21 and 22, matching the count of 22.
        for (int i = second ? 21 : 1; i <= (second ? 22 : 20); ++i)
            results.append(QJsonObject{{u"id"_s, i}, {u"list_name"_s, u"List %1"_s.arg(i)},
                                       {u"record_count"_s, i == 5 ? recordsOfFive : 3}});
        return Answer::json(QJsonObject{{u"count"_s, 22},
                                        {u"next"_s, second ? QJsonValue() : QJsonValue(u"?page=2"_s)},
                                        {u"results"_s, results}});
    });
    backend.answer("GET", u"/lists/*/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 7}, {u"list_name"_s, u"List 7"_s}, {u"list_records"_s, QJsonArray{
                       QJsonObject{{u"id"_s, 1}, {u"object_id"_s, 9},
                                   {u"record_data"_s, QJsonObject{{u"id"_s, 9}, {u"name"_s, u"Eve"_s}}}}}}}));
    QWidget window;
    window.resize(420, 700);
    platform::OverlayHost::install(&window);
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *page = new AddViaListScreen(handed.callback());
    column->addWidget(page);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return page->card(20) != nullptr; }));
    auto &lists = platform::Locator::instance().find<ContactListController>();
    // Passing true brings in the following page; list 22 is its last entry, so its card shows that
    // the page is complete. The call without an argument below reads the lists again, now with 8
    // records for list 5.
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                runTask(lists.fetchContactLists(true));
                                waitUntil([&] { return page->card(22) != nullptr; });
                            }}));
    recordsOfFive = 8;
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] { runTask(lists.fetchContactLists()); }}));
    // Index 6 is list 7, as the ids start at 1, and it is the one whose state is checked next.
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] { runTask(page->importList(lists.contactLists().at(6))); }}));
    EXPECT_EQ(page->importState(7), AddViaListScreen::ImportState::done);
    // A search typed keeps its field, text and caret while its answer
    // refills the list.
    EXPECT_TRUE(keepsPlace({.field = page->findChild<InlineSearchBar *>()->lineEdit(),
                            .typed = u"List 1"_s,
                            .reload = [&] {
                                // Not loading is also true before the search has been sent, so the
                                // wait asks for the three results as well, a size only the search
                                // answer has.
                                waitUntil([&] { return !lists.isLoading() && lists.contactLists().size() == 3; });
                            },
                            .scrolls = false})); // three lists fit the page
}

// A list whose name and description are longer than the card cuts them
// with "…": its Import button stays inside the card and can be pressed.
TEST_F(ImportPickersTest, ALongListNameKeepsItsImportButtonInView)
{
    // 43 characters four times over, 172 in all, far wider than a 400-pixel window can show on one
    // line.
    const QString longName = QString(u"Trade fair visitors of the northern region "_s).repeated(4);
    const QJsonObject list{{u"id"_s, 41}, {u"list_name"_s, longName}, {u"record_count"_s, 2},
                           {u"description"_s, longName}};
    backend.answer("GET", u"/lists/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 1}, {u"next"_s, QJsonValue()}, {u"results"_s, QJsonArray{list}}}));
    QWidget window;
    window.resize(400, 700);
    platform::OverlayHost::install(&window);
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *page = new AddViaListScreen(ContactImportCallback{});
    column->addWidget(page);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return page->card(41) != nullptr; }));
    QWidget *card = page->card(41);
    // The button and the name label are found by object name, so renaming either in the card
    // breaks this lookup.
    auto *button = card->findChild<QPushButton *>(u"importButton"_s);
    ASSERT_TRUE(button);
    ASSERT_TRUE(waitUntil([&] { return button->isVisible(); }));
    // Two checks are needed: a card stretched by the long name could contain its button and still
    // run past the window, so the card's right edge is compared with the window's width too.
    const QRect inCard(button->mapTo(card, QPoint(0, 0)), button->size());
    EXPECT_TRUE(card->rect().contains(inCard)) << "the button lies inside its card";
    EXPECT_LE(card->mapTo(&window, QPoint(card->width(), 0)).x(), window.width()) << "the card fits the page";
    auto *name = card->findChild<ElidedLabel *>(u"listName"_s);
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->isCut());
    EXPECT_TRUE(name->shownText().endsWith(u"…"_s));
    shot(page, u"add_via_list_long_name"_s);

    // The press changes the card in place: the button pressed outlives its
    // click and comes back when the import fails.
    backend.answer("GET", u"/lists/*/"_s, Answer::detail(500, u"down"_s).withDelay(std::chrono::milliseconds(40)));
    // Turns null if the button is deleted, so it is asserted before the plain pointer is used
    // again, both while loading and after the failure.
    QPointer<QPushButton> pressed(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(pressed);
    EXPECT_EQ(page->importState(41), AddViaListScreen::ImportState::loading);
    EXPECT_FALSE(button->isVisible());
    ASSERT_TRUE(waitUntil([&] { return page->importState(41) == AddViaListScreen::ImportState::idle; }));
    ASSERT_TRUE(pressed);
    // The same card object as before the press: the states were shown by changing it, not by
    // building a new one.
    EXPECT_EQ(page->card(41), card);
    EXPECT_TRUE(button->isVisible());
}

} // namespace
