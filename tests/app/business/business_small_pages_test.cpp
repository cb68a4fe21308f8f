// The small-screen business pages: names shown as typed, pull-to-refresh and
// the load-more footer, the placeholders, the filter sheet, "Add List" in the
// add-to-list picker and the form's phone row and self-checking inputs; and
// the desktop page's search, delete outcome and row actions.

#include "app/lists/table/dt_frozen_table_shell.h"
#include "tests/app/business/business_fixture.h"
#include "tests/app/business/small_page_checks.h"
#include "tests/support/shown_text.h"
#include "tests/support/keeps_place.h"
#include "tests/support/test_clock.h"

#include "app/business/business_list_controllers.h"
#include "app/business/desktop/business_profile_screen_desktop.h"
#include "app/business/desktop/business_screen_desktop.h"
#include "app/business/desktop/business_table.h"
#include "app/business/small/add_business_screen.h"
#include "app/business/small/business_filter_sheet.h"
#include "tests/support/readability.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/business/small/business_screen.h"
#include "app/business/small/common_business_list.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/sheets/create_list_bottom_sheet.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/dial_code_box.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/ui_kit/skeletons/small_list_shimmers.h"

#include "tests/support/shown_icons.h"

#include <QTableView>
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>

using namespace Qt::StringLiterals;
using loopback::Answer;
using std::chrono::milliseconds;
using test_support::kMarkupValue;
using test_support::labelsShowing;
using test_support::shownText;

namespace {

// No label under `root` draws a part of kMarkupValue as markup: each one
// holding "Mk" shows the whole value as typed.
void expectShownAsTyped(QWidget *root, const char *where)
{
    // An empty result fails here by itself. Without this check the loop below would have nothing
    // to look at and a page that shows no name would pass.
    const QList<QLabel *> shown = labelsShowing(root, u"Mk"_s);
    EXPECT_FALSE(shown.isEmpty()) << where;
    // The test is "contains" and not equality, so a label may put other words around the value. If
    // a label drew the value as rich text, the tags would vanish from its shown text and the whole
    // value could no longer be found in it.
    for (QLabel *label : shown)
        EXPECT_TRUE(shownText(label).contains(kMarkupValue)) << where << ": " << shownText(label).toStdString();
}

// Builds one answer of the saved-lists endpoint with consecutive ids starting at `first`. For (1,
// 3) the loop runs i = 1, 2, 3 and gives "List 1" to "List 3", each with a record count equal to
// its id.
QJsonObject businessSmallListsPage(int first, int count)
{
    QJsonArray results;
    for (int i = first; i < first + count; ++i)
        results.append(QJsonObject{{u"id"_s, i}, {u"name"_s, u"List %1"_s.arg(i)}, {u"record_count"_s, i}});
    // The total sent is the number of rows in this same answer, so the reader of it has nothing
    // further to ask for. The placeholders test relies on that when it expects "No more data"
    // under three lists.
    return QJsonObject{{u"count"_s, count}, {u"results"_s, results}};
}

// Opens the inherited window at a phone's size and serves three saved lists by default. Tests that
// show a desktop page widen the window to 1280 by 720 first, and tests that need other lists
// answer the same path again with their own data.
class BusinessSmallPagesTest : public BusinessWindowTest
{
protected:
    void SetUp() override
    {
        // The base runs first because the lines after it use the window and the backend that this
        // class inherits.
        BusinessWindowTest::SetUp();
        window->resize(400, 760);
        backend.answer("GET", u"/lists/"_s, Answer::json(businessSmallListsPage(1, 3)));
    }

    void TearDown() override
    {
        // The creator is set through a static call, so it would outlive the test that set it. The
        // one installed by the "Add List" test captures a local variable by reference, and that
        // variable is gone by now, so the creator has to be dropped before another test can reach
        // it.
        CreateListBottomSheet::setCreator({});
        BusinessWindowTest::TearDown();
    }

    // The controller is looked up, not owned. The tests drive it directly and then look at the
    // page for the effect, so both sides must be working on this one object.
    static BusinessController &controller() { return BusinessController::findOrPut(); }

    // Brings the widgets to rest after a change. Deferred deletions are sent explicitly because
    // processEvents() alone does not run deleteLater() requests made outside a running event loop.
    // There are three rounds because handling one event can post another, such as a layout request
    // after a card is removed.
    void settle() const
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // Reads the footer afresh at each call, so it can be used inside a waitUntil() condition as
    // well as in a single check.
    static QString footerText(AppSmartRefresh *smart) { return smart->footer()->text(); }
};

} // namespace

TEST_F(BusinessSmallPagesTest, NamesAndDescriptionsShowAsTyped)
{
    QJsonObject row = businessRowJson(7, kMarkupValue);
    QJsonObject user = row.value(u"user"_s).toObject();
    user.insert(u"name"_s, kMarkupValue);
    // The nested user object was copied out by value, so the changed copy must be put back.
    // Without this line the contact's name would stay the plain one.
    row.insert(u"user"_s, user);
    backend.answer("GET", u"/business/"_s,
                   Answer::json(QJsonObject{{u"totalData"_s, 1}, {u"results"_s, QJsonArray{row}}}));
    auto *page = show(new BusinessScreen);
    ASSERT_TRUE(waitUntil([&] { return page->findChild<CommonBusinessList *>() != nullptr; }));
    settle();
    expectShownAsTyped(page, "card");
    shot(u"business_small_markup"_s);
    delete page;

    // The list's name and description carry the marked-up value, while its one record carries a
    // different marked-up name. That name holds no "Mk", so expectShownAsTyped() passes over it
    // and the record's title gets its own checks below.
    const QJsonObject detail{{u"id"_s, 4},
                             {u"name"_s, kMarkupValue},
                             {u"description"_s, kMarkupValue},
                             {u"list_records"_s, QJsonArray{QJsonObject{
                                                {u"id"_s, 1},
                                                {u"object_id"_s, 7},
                                                {u"record_data"_s, QJsonObject{{u"business_name"_s, u"R&D <i>Labs</i>"_s},
                                                                               {u"email"_s, u"a@b.io"_s}}}}}}};
    backend.answer("GET", u"/lists/4/"_s, Answer::json(detail));
    auto *list = show(new BusinessListDetailScreen({{u"id"_s, 4}}));
    ASSERT_TRUE(waitUntil([&] { return list->shownState() == u"list"_s; }));
    settle();
    expectShownAsTyped(list, "saved list");
    auto *recordTitle = list->findChild<QLabel *>(u"recordTitle"_s);
    ASSERT_NE(recordTitle, nullptr);
    // First make sure the angle bracket is still in the label's text. Otherwise the comparison
    // that follows would also hold for a title whose tags had been stripped before it was set.
    EXPECT_TRUE(recordTitle->text().contains(u"<"_s));
    EXPECT_EQ(shownText(recordTitle), recordTitle->text()) << "a record's name, title-cased, as typed";
    shot(u"business_list_detail_markup"_s);
    delete list;

    window->resize(1280, 720);
    // The profile loads its account by id from a path of its own, so the marked-up row is served
    // there as well. It is the same object the list showed, with the markup in both the business
    // name and the contact's name.
    backend.answer("GET", u"/business/7/"_s, Answer::json(row));
    auto *profile = show(new BusinessProfileScreenDesktop(7));
    ASSERT_TRUE(waitUntil([&] { return profile->state() == u"profile"_s; }));
    settle();
    expectShownAsTyped(profile, "profile");
    shot(u"business_profile_markup"_s);
}

// The accounts' cards are kept by account: the next page adds its cards
// below, a change of selection remakes only the cards it marks, and the
// search field and the list keep their place meanwhile.
TEST_F(BusinessSmallPagesTest, CardsStayAcrossTheNextPageAndASelection)
{
    TestClock clock; // the search's quiet does not end during the check
    window->resize(400, 600);
    auto *page = show(new BusinessScreen);
    ASSERT_TRUE(waitUntil([&] { return controller().businessList.size() == 20 && !controller().isLoading(); }));
    settle();
    const QList<CommonBusinessList *> before = page->allBusinessContent()->findChildren<CommonBusinessList *>();
    ASSERT_EQ(before.size(), 20);
    // A QPointer turns null when its widget is destroyed, so testing it later tells whether the
    // card survived. A plain pointer would dangle and prove nothing.
    const QPointer<CommonBusinessList> first = before.first();
    EXPECT_TRUE(keepsPlace({.field = page->searchField(),
                            .typed = u"Acc"_s,
                            .reload =
                                [&] {
                                    // Passing true asks for the following page: the list grows
                                    // from 20 accounts to 40 instead of being replaced. The task
                                    // runs to its end before settle(), so the new cards are in
                                    // place when the field and scroll position are compared.
                                    runTask(controller().fetchBusiness(true));
                                    settle();
                                }}));
    EXPECT_EQ(controller().businessList.size(), 40);
    EXPECT_TRUE(first) << "a card of the first page stays as the next page comes";

    controller().toggleSelectionMode();
    // Replaced cards may be waiting for a deferred deletion, and the QPointer is not null until
    // that has run. The pointers collected in `before` may dangle from here on, so the cards are
    // gathered again below.
    settle();
    EXPECT_FALSE(first) << "entering selection marks every card";
    // A card from the middle of the list, away from its end, where a further
    // page that the scroll asked for may still be arriving.
    QList<CommonBusinessList *> shown;
    // Account 1 is left out because it is the one selected next, and its card is expected to be
    // remade. Hidden cards are left out too.
    for (CommonBusinessList *card : page->allBusinessContent()->findChildren<CommonBusinessList *>())
        if (card->isVisibleTo(page) && card->params().title != u"Account 1")
            shown.append(card);
    // With more than two cards the middle one is neither the first nor the last: of three cards, 3
    // / 2 picks index 1.
    ASSERT_GT(shown.size(), 2);
    const QPointer<QWidget> kept = shown.at(shown.size() / 2);
    controller().toggleBusinessSelection(1);
    settle();
    EXPECT_TRUE(kept) << "selecting one account leaves the other cards alone";
}

// One saved list's records: a search typed in it and a reload of the list
// keep the field's focus, caret and text and the records' scroll position;
// records that stayed keep their rows.
TEST_F(BusinessSmallPagesTest, ListDetailKeepsItsPlaceAcrossASearchAndAReload)
{
    TestClock clock;
    window->resize(400, 500);
    // Answers the list's path with records 1 to `count`. Ids and names depend on the position
    // alone, so serving 30 and later 31 gives the same first 30 records plus one new one, which is
    // what lets the rows already shown be recognised and kept.
    const auto serve = [&](int count) {
        QJsonArray records;
        for (int id = 1; id <= count; ++id)
            records.append(QJsonObject{{u"id"_s, id},
                                       {u"object_id"_s, 100 + id},
                                       {u"record_data"_s, QJsonObject{{u"business_name"_s, u"Account %1"_s.arg(id)},
                                                                      {u"email"_s, u"a%1@b.io"_s.arg(id)}}}});
        backend.answer("GET", u"/lists/4/"_s,
                       Answer::json(QJsonObject{{u"id"_s, 4}, {u"name"_s, u"Key accounts"_s}, {u"list_records"_s, records}}));
    };
    serve(30);
    auto *list = show(new BusinessListDetailScreen({{u"id"_s, 4}}));
    ASSERT_TRUE(waitUntil([&] { return list->shownState() == u"list"_s; }));
    settle();
    // The area is remembered so that it can be compared after the reload. The scroll position
    // lives in this widget, and a rebuilt area would start again at the top.
    QScrollArea *area = list->recordsArea();
    ASSERT_NE(area, nullptr);
    QWidget *field = list->findChild<QLineEdit *>(u"listDetailSearch"_s);
    ASSERT_NE(field, nullptr);
    const QPointer<QWidget> firstRow = list->findChild<QPushButton *>(u"listRecord"_s);
    EXPECT_TRUE(keepsPlace({.field = field,
                            .typed = u"acc"_s,
                            .reload =
                                [&] {
                                    clock.step(300); // the search's quiet
                                    serve(31); // a record more
                                    runTask(list->controller()->refreshBusinessListDetail());
                                    settle();
                                }}));
    EXPECT_EQ(list->recordsArea(), area);
    EXPECT_TRUE(firstRow) << "a record that stayed keeps its row";
    // One request came from opening the list and one from the explicit refresh. The typed search
    // therefore asked the server for nothing.
    EXPECT_EQ(backend.countOf("GET", u"/lists/4/"_s), 2);
}

// The pull-to-refresh frame and its footer, shared by the small-screen
// account and saved-list tabs, shown here through the business page.
TEST_F(BusinessSmallPagesTest, PullToRefreshAndTheFooterFollowTheLoads)
{
    auto *page = show(new BusinessScreen);
    ASSERT_TRUE(waitUntil([&] { return controller().businessList.size() == 20 && !controller().isLoading(); }));
    AppSmartRefresh *smart = page->smartRefresh();
    ASSERT_NE(smart, nullptr);
    EXPECT_EQ(footerText(smart), u"Pull to load more"_s);
    EXPECT_EQ(smart->footer()->height(), 60);
    shot(u"business_small_footer"_s);

    // Pulling down reloads page 1 and tells the refresh is done.
    const qsizetype before = listRequests().size();
    // The pull goes 10 past the threshold, so letting go starts a refresh. The Refreshing state is
    // read right after the release, before the answer is waited for.
    smart->pullDown(AppSmartRefresh::kThreshold + 10);
    smart->releasePull();
    EXPECT_EQ(page->smartRefresh()->state()->refreshState(), RefreshController::RefreshState::Refreshing);
    ASSERT_TRUE(waitUntil([&] {
        return page->smartRefresh()->state()->refreshState() == RefreshController::RefreshState::Completed;
    }));
    EXPECT_EQ(listRequests().size(), before + 1);
    EXPECT_EQ(listRequests().last().queryValue(u"page"_s), u"1"_s);

    // A next page that fails says so; a tap on the footer asks again.
    backend.answer("GET", u"/business/"_s, Answer::detail(500, u"down"_s).withDelay(milliseconds(100)));
    // The failing answer is held back for 100 ms, which keeps the load under way long enough for
    // the shimmer to be seen before the error text takes its place.
    smart->pullUp(AppSmartRefresh::kThreshold + 10);
    EXPECT_EQ(footerText(smart), u"Release to load more"_s);
    smart->releasePull();
    // The cast is unchecked, so this holds only as long as the page's footer is an AppListFooter.
    ASSERT_TRUE(waitUntil([&] { return static_cast<AppListFooter *>(smart->footer())->showsShimmer(); }));
    ASSERT_TRUE(waitUntil([&] { return footerText(smart) == u"Load Failed! Click retry!"_s; }));
    EXPECT_EQ(controller().businessList.size(), 20);
    // The working pages have to be back before the tap, or the retry would meet the same failure.
    // There are 45 accounts in pages of 20, 20 and 5, so reaching 40 shows that page 2 was asked
    // for again. Skipping on to page 3 would have given 25.
    servePages();
    QTest::mouseClick(smart->footer(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return controller().businessList.size() == 40 && !controller().isLoadMore(); }));
    EXPECT_EQ(footerText(smart), u"Pull to load more"_s);

    // The end of the list loads the last page by itself; the footer follows.
    auto *scroll = qobject_cast<QScrollArea *>(page->allBusinessContent()->parentWidget()->parentWidget());
    // A QScrollArea makes its content a child of its viewport, and the viewport is a child of the
    // area, hence the two steps up. The cast gives null if the content is ever nested differently.
    ASSERT_NE(scroll, nullptr);
    QScrollBar *bar = scroll->verticalScrollBar();
    // Until the cards are laid out the bar's range is empty, and setting it to its maximum would
    // move nothing. No scroll would be reported and the last page would never be asked for.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitUntil([&] { return controller().businessList.size() == 45 && !controller().isLoadMore(); }));
    EXPECT_EQ(footerText(smart), u"No more data"_s);
    EXPECT_FALSE(smart->enablePullUp());

    // A refresh starts over: the footer is ready for more again.
    runTask(controller().refreshBusiness());
    // The list is back to its first page, so the "No more data" state left by page 3 must not
    // stick.
    EXPECT_EQ(footerText(smart), u"Pull to load more"_s);
}

TEST_F(BusinessSmallPagesTest, PlaceholdersWhileTheFirstPagesLoad)
{
    // Both this answer and the one for the saved lists are held back for 150 ms. An immediate
    // answer could replace the placeholder before waitUntil() had a chance to see it.
    backend.handle("GET", u"/business/"_s, [](const loopback::RecordedRequest &) {
        return Answer::json(businessPageJson(1, 3, 3)).withDelay(milliseconds(150));
    });
    backend.answer("GET", u"/lists/"_s, Answer::json(businessSmallListsPage(1, 3)).withDelay(milliseconds(150)));
    auto *page = show(new BusinessScreen);
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"placeholder"_s; }));
    EXPECT_NE(page->findChild<TeamListShimmer *>(), nullptr);
    EXPECT_EQ(labelsShowing(page, u"Loading"_s).size(), 0);
    shot(u"business_small_placeholder"_s);
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"list"_s; }));

    BusinessListController &lists = BusinessListController::findOrPut();
    // The lists are loaded to the end once here. The later refresh then shows that the placeholder
    // also appears for a reload, not just for the first load.
    runTask(lists.refreshBusinessLists());
    expectCountHeading(page, u"Showing 3 All Business"_s);
    expectTabPillsSwitch(page, u"businessTabs"_s);
    page->selectTab(1);
    auto *tab = page->findChild<BusinessListTabContent *>();
    // The task is kept instead of being run to its end, so the tab can be looked at while the
    // reload is still waiting for its delayed answer. It is finished further down by runTask(),
    // before the loaded state is checked.
    auto refreshing = lists.refreshBusinessLists();
    ASSERT_TRUE(waitUntil([&] { return tab->shownState() == u"placeholder"_s; }));
    EXPECT_NE(tab->findChild<ContactsCompaniesListShimmer *>(), nullptr);
    runTask(std::move(refreshing));
    ASSERT_TRUE(waitUntil([&] { return tab->shownState() == u"list"_s; }));
    settle();
    settleAnimations(); // the tab views' slide
    EXPECT_TRUE(tab->searchBar()->isVisible());
    EXPECT_TRUE(tab->searchBar()->filterButton()->isVisible());
    EXPECT_EQ(footerText(tab->smartRefresh()), u"No more data"_s) << "three lists: no page follows";
    shot(u"business_small_lists"_s);

    // Delete with nothing selected is nothing to do: no question, no toast.
    ASSERT_TRUE(lists.selectedIds.isEmpty());
    // Nobody is there to answer a question here, so the task has to finish by itself. The two
    // checks after it confirm that neither the dialog nor a toast was produced.
    runTask(tab->confirmAndDelete());
    EXPECT_EQ(window->findChild<QWidget *>(u"dtConfirmBulkDelete"_s), nullptr);
    EXPECT_TRUE(toastTexts().isEmpty());
}

// The row's third line wraps: a follow-up status that does not fit beside
// the info moves under it, whole, rather than being squeezed.
TEST(CommonBusinessListRow, TheInfoLineWraps)
{
    CommonBusinessList row({.title = u"Acme"_s, .subtitle = u"Ann"_s, .info = u"12 Leads"_s,
                            .status = u"Active"_s, .followUpStatus = u"Waiting for the signed agreement"_s});
    // Gives the row a width and the height it asks for at that width, or 120 if it reports none,
    // and returns where the two labels ended up. Events are processed and the layout activated
    // first, since positions read earlier could be stale. Both points are mapped to the row
    // because the labels may sit in different inner widgets.
    const auto placed = [&](int width) {
        row.resize(width, row.heightForWidth(width) > 0 ? row.heightForWidth(width) : 120);
        row.show();
        QCoreApplication::processEvents();
        row.layout()->activate();
        const QWidget *info = row.findChild<QLabel *>(u"rowInfo"_s);
        const QWidget *followUp = row.findChild<QLabel *>(u"rowFollowUp"_s);
        return std::pair{info->mapTo(&row, QPoint()), followUp->mapTo(&row, QPoint())};
    };
    const auto [wideInfo, wideFollowUp] = placed(460);
    EXPECT_EQ(wideInfo.y(), wideFollowUp.y()) << "side by side where they fit";
    // The points returned for the wide row are copies, so placing the same row again at half the
    // width leaves them untouched.
    const auto [narrowInfo, narrowFollowUp] = placed(230);
    EXPECT_GT(narrowFollowUp.y(), narrowInfo.y()) << "the follow-up wraps under the info";
    // The row still has its narrow width of 230 here, so this checks the status in its wrapped
    // place.
    EXPECT_TRUE(textFitsLabel(*row.findChild<QLabel *>(u"rowFollowUp"_s))) << "read whole";
}

// The row's avatar is the shared circular one: a favicon that has not come
// (or cannot) shows the title's initial, never a blank circle; selection
// mode shows the check mark, a picture address or not.
TEST(CommonBusinessListRow, TheAvatarFallsBackToTheTitlesInitial)
{
    // One row to build and what its leading circle should show. An empty letter picks the branch
    // that expects the check mark and no avatar at all.
    struct Case {
        const char *name;
        CommonBusinessList::Params params;
        QString letter; // empty: the check mark
    };
    // The first title is in lower case and expects "A", so the initial is capitalised on the way.
    // The last case has a picture address as well as selection mode, to show that the mark wins
    // over the picture.
    const QList<Case> cases{
        {"a favicon that does not load", {.title = u"acme"_s, .imageUrl = u"http://127.0.0.1:9/favicon.ico"_s}, u"A"_s},
        {"no picture", {.title = u"Globex"_s}, u"G"_s},
        {"selecting", {.selectionMode = true, .title = u"Acme"_s, .imageUrl = u"http://127.0.0.1:9/f.ico"_s}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CommonBusinessList row(c.params);
        auto *avatar = row.findChild<CircularCommonWidget *>(u"rowAvatar"_s);
        if (c.letter.isEmpty()) {
            EXPECT_EQ(avatar, nullptr);
            EXPECT_NE(row.findChild<QWidget *>(u"selectionMark"_s), nullptr);
            continue;
        }
        ASSERT_NE(avatar, nullptr);
        // The event loop is not run between building the row and this check, so no network answer
        // can have been handled yet. The letter is therefore there from the start and not just
        // after a picture has failed.
        EXPECT_EQ(avatar->shows(), CircularCommonWidget::Shows::Letter);
        EXPECT_EQ(avatar->letter(), c.letter);
    }
}

TEST_F(BusinessSmallPagesTest, FilterSheetOpensFromTheFilterButtonAndSendsWhatIsSet)
{
    auto *page = show(new BusinessScreen);
    ASSERT_TRUE(waitUntil([&] { return controller().businessList.size() == 20 && !controller().isLoading(); }));
    QTest::mouseClick(page->searchBar()->filterButton(), Qt::LeftButton);
    auto *sheet = waitForVisible<BusinessFilter>();
    ASSERT_NE(sheet, nullptr);
    // The sheet takes four fifths of the window: 608 of the 760 set in SetUp(). The tolerance of 1
    // allows for rounding to whole pixels.
    EXPECT_NEAR(sheet->height(), window->height() * 0.8, 1);
    EXPECT_EQ(sheet->field(u"Business Name"_s)->placeholderText(), u"Your Business Name"_s);
    // Picker fields: the choice, or the grey hint under a down arrow.
    EXPECT_EQ(sheet->statusPicker()->hint(), u"Select your Status"_s);
    EXPECT_EQ(sheet->countryPicker()->hint(), u"Select Country"_s);
    EXPECT_TRUE(sheet->countryPicker()->shownText().isEmpty());
    // The picker follows the controller's filter value without being opened. Two states joined by
    // a comma are shown exactly as they are stored.
    controller().stateFilter.set(u"Goa,Kerala"_s);
    EXPECT_EQ(sheet->statePicker()->shownText(), u"Goa,Kerala"_s);
    // The filter is emptied again because the two checks that follow expect Apply and Clear to be
    // off, which is the state with nothing set.
    controller().stateFilter.set(QString());
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    EXPECT_FALSE(sheet->clearButton()->isEnabled());
    // One letter is enough to switch both buttons on. The rest of the name is typed near the end,
    // after the status has changed, so "Orbit" arrives whole only if the sheet kept this first
    // letter.
    QTest::keyClicks(sheet->field(u"Business Name"_s), u"O"_s);
    EXPECT_TRUE(sheet->applyButton()->isEnabled());
    EXPECT_TRUE(sheet->clearButton()->isEnabled());
    settle();
    saveSettledShot(*window, u"business"_s, u"business_filter_sheet"_s);
    // A choice made in a picker refreshes the sheet; what is typed stays.
    EXPECT_TRUE(keepsPlace({.page = sheet, .field = sheet->field(u"Email"_s), .typed = u"ada@"_s,
                            .reload = [&] { controller().statusFilter.set(u"Active"_s); }}));

    // Without a HomeController the country pages fail, saying why.
    QString why;
    // If nothing is thrown, `why` stays empty and the comparison below fails, so a call that
    // succeeds is caught too.
    try {
        runTask(BusinessFilter::fetchCountryOptions(1, QString())).value();
    } catch (const std::exception &error) {
        why = QString::fromUtf8(error.what());
    }
    EXPECT_EQ(why, u"HomeController not registered. Ensure HomeScreen is loaded first."_s);

    QTest::keyClicks(sheet->field(u"Business Name"_s), u"rbit"_s);
    QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
    // Applying both filters and closes the sheet, so both are awaited before the request and the
    // page behind are looked at.
    ASSERT_TRUE(waitUntil([&] { return !controller().isFiltering() && window->findChild<BusinessFilter *>() == nullptr; }));
    EXPECT_EQ(listRequests().last().queryValue(u"business_name"_s), u"Orbit"_s);
    settle();
    EXPECT_NE(page->findChild<QPushButton *>(u"chip_business_name"_s), nullptr);
}

TEST_F(BusinessSmallPagesTest, AddListInThePickerCreatesTheListAndOpensThePickerAgain)
{
    QStringList created;
    // Reports success without a request and notes what it was asked for, as name and kind joined
    // by a bar. A single entry at the end shows that one click on Create made one list.
    CreateListBottomSheet::setCreator([&](QString, QString name, QString kind) -> QCoro::Task<ListCreation> {
        created.append(name + u"|"_s + kind);
        co_return ListCreation{true, {}};
    });
    auto *page = show(new BusinessScreen);
    ASSERT_TRUE(waitUntil([&] { return controller().businessList.size() == 20 && !controller().isLoading(); }));
    // Selection mode and a selected account come first, because the add action works on the
    // accounts that are selected.
    controller().toggleSelectionMode();
    controller().toggleBusinessSelection(1);
    // The selection bar's buttons and the cards' marks are icons.
    ASSERT_TRUE(waitUntil([&] { return test_support::findIcon(page, u"plus"_s) != nullptr; }));
    for (const QString &icon : {u"delete"_s, u"close"_s, u"check_mark"_s})
        EXPECT_TRUE(test_support::findIcon(page, icon)) << icon.toStdString();
    // The task stays open while the test plays the user: it presses "Add List", fills in the sheet
    // and meets the picker again. It is run to its end in the last line.
    auto adding = page->addSelectedToList();
    auto *picker = waitForVisible<UnifiedPickerBottomSheet>();
    ASSERT_NE(picker, nullptr);
    QPushButton *addList = nullptr;
    for (QPushButton *button : picker->findChildren<QPushButton *>())
        if (button->text() == u"Add List"_s)
            addList = button;
    ASSERT_NE(addList, nullptr);
    addList->click();
    auto *sheet = waitForVisible<CreateListBottomSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(window->findChild<UnifiedPickerBottomSheet *>(), nullptr) << "the picker closed for the sheet";
    sheet->nameField()->setText(u"Orbit"_s);
    sheet->createButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"List created successfully"_s); }));
    EXPECT_EQ(created, QStringList{u"Orbit|lead.BusinessRecord"_s});
    ASSERT_NE(waitForVisible<UnifiedPickerBottomSheet>(), nullptr) << "the picker opens again";
    settle();
    saveSettledShot(*window, u"business"_s, u"business_small_add_to_list"_s);
    // The picker that came back is still waiting for a choice. Closing it lets the task above end
    // with nothing picked, whereas running the task with the picker open would leave it waiting.
    platform::OverlayHost::of(window.get())->closeTopLayer();
    runTask(std::move(adding));
}

TEST_F(BusinessSmallPagesTest, FormHasADialCodeBoxAndInputsCheckThemselvesOnceTouched)
{
    auto *form = show(new AddBusinessScreen);
    ASSERT_NE(form->phoneField(), nullptr);
    EXPECT_NE(form->phoneField()->dialCodeBox(), nullptr);
    EXPECT_TRUE(form->shownError(u"Contact Person"_s).isEmpty());

    // "A" is one character, below the minimum of two, so the error appears at once. Adding "d"
    // makes "Ad", which meets the minimum and clears it without a save.
    QTest::keyClicks(form->field(u"Contact Person"_s), u"A"_s);
    EXPECT_EQ(form->shownError(u"Contact Person"_s), u"Name must be at least 2 characters"_s);
    EXPECT_TRUE(form->shownError(u"State"_s).isEmpty()) << "an input not touched waits";
    QTest::keyClicks(form->field(u"Contact Person"_s), u"d"_s);
    EXPECT_TRUE(form->shownError(u"Contact Person"_s).isEmpty());

    QTest::keyClicks(form->phoneField()->phoneInput()->findChild<QLineEdit *>(), u"98x765"_s);
    EXPECT_EQ(controller().formPhoneNumber(), u"98765"_s) << "digits only";
    // Five digits are too few for the ten that Save demands, yet no error shows while typing. The
    // same number is refused once save() runs below.
    EXPECT_TRUE(form->shownError(u"Phone"_s).isEmpty()) << "the phone is checked on Save";
    // The form holds the code its box shows, the guessed country's.
    ASSERT_TRUE(waitUntil([&] { return controller().phoneDialCode().has_value(); }));
    // The box shows a leading plus that the controller's value does not have. The wait above is
    // needed before the value is read, since dereferencing an empty optional is undefined.
    EXPECT_EQ(form->phoneField()->dialCodeBox()->codeText(), u"+"_s + *controller().phoneDialCode());
    EXPECT_FALSE(runTask(form->save()));
    EXPECT_EQ(form->shownError(u"Phone"_s), u"Please enter a valid 10-digit phone number"_s);
    settle();
    form->findChild<QScrollArea *>()->ensureWidgetVisible(form->phoneField());
    settle();
    shot(u"business_small_form"_s);
}

TEST_F(BusinessSmallPagesTest, DesktopSearchShowsPageOneAndADeleteTellsItsOutcome)
{
    window->resize(1280, 720);
    auto *page = show(new BusinessScreenDesktop);
    ASSERT_TRUE(waitUntil([&] { return controller().businessList.size() == 20 && !controller().isLoading(); }));
    // The search has to start from a page other than the first, or its jump back to page 1 could
    // not be seen.
    runTask(page->goToPage(2));
    ASSERT_EQ(page->footer()->shownPage(), 2);
    auto *toolbar = page->findChild<DtSearchToolbar *>();
    ASSERT_NE(toolbar, nullptr);
    QLineEdit *search = toolbar->searchBar()->lineEdit();
    QTest::keyClicks(search, u"Acc"_s);
    // Both the page and its footer are back at 1 while the search is still held by its timer,
    // before the new results have been asked for.
    EXPECT_EQ(page->page(), 1);
    EXPECT_EQ(page->footer()->shownPage(), 1);
    // The timer is stopped before its signal is sent by hand, so the search starts without a wait
    // and the timer cannot fire a second time for the same text.
    controller().searchDebounceTimer().stop();
    emit controller().searchDebounceTimer().timeout();
    ASSERT_TRUE(waitUntil([&] { return !controller().isLoading() && listRequests().last().queryValue(u"search"_s) == u"Acc"_s; }));
    EXPECT_EQ(page->businessTable()->model()->viewRowCount(), 20);

    backend.answerSequence("DELETE", u"/business/1/"_s, {Answer::noContent()});
    // Account 1 is deleted and account 2 is refused, so the two outcomes add up to "1 deleted, 1
    // failed" instead of one message for the whole batch.
    backend.answer("DELETE", u"/business/2/"_s, Answer::detail(500, u"down"_s));
    controller().toggleBusinessSelection(1);
    controller().toggleBusinessSelection(2);
    // The deletion waits for the answer to its dialog, so the task is held, the dialog is found
    // and clicked, and only then is the task run to its end.
    auto deleting = page->confirmAndDeleteSelected();
    QWidget *dialog = waitForVisible<QWidget>(u"dtConfirmBulkDelete"_s);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"delete"_s), Qt::LeftButton);
    runTask(std::move(deleting));
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"1 deleted, 1 failed"_s); }));
}

// A row's own delete deletes that business alone and keeps the user's
// ticks: all of them after Cancel, all but the row once it is deleted.
TEST_F(BusinessSmallPagesTest, DesktopRowDeleteKeepsTheEarlierTicks)
{
    window->resize(1280, 720);
    backend.answer("GET", u"/business/"_s,
                   Answer::json(QJsonObject{{u"totalData"_s, 3},
                                            {u"results"_s, QJsonArray{businessRowJson(1), businessRowJson(2),
                                                                      businessRowJson(3)}}}));
    backend.answer("DELETE", u"/business/2/"_s, Answer::noContent());
    auto *page = show(new BusinessScreenDesktop);
    ASSERT_TRUE(waitUntil([&] { return controller().businessList.size() == 3 && !controller().isLoading(); }));
    controller().toggleBusinessSelection(1);
    controller().toggleBusinessSelection(3);
    BusinessTable *table = page->businessTable();
    // Triggers the delete action of the account with this id and presses the named button in the
    // dialog. The row is looked up by id, and the action by its glyph in the last column, so
    // neither the sort order nor the order of the icons matters. An ASSERT in here leaves this
    // lambda only, not the test.
    const auto deleteRowOf = [&](qint64 id, const QString &button) {
        int row = 0;
        while (row < table->model()->viewRowCount() && table->model()->rowAt(row).id != id)
            ++row;
        const int column = table->model()->columns() - 1;
        table->model()->triggerAction(row, column, int(table->model()->columnInfo(column).actionGlyphs.indexOf(DtGlyph::Delete)));
        QWidget *dialog = waitForVisible<QWidget>(u"dtConfirmBulkDelete"_s);
        ASSERT_NE(dialog, nullptr);
        // While the dialog is open the selection holds just this row, and the earlier ticks 1 and
        // 3 are set aside. They have to come back after either answer.
        EXPECT_EQ(controller().selectedIds.values(), QList<qint64>{id}) << "the question is about that row";
        QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton);
    };
    deleteRowOf(2, u"cancel"_s);
    // The earlier ticks return after the dialog has closed, not within the click, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return controller().selectedIds.values() == QList<qint64>{1, 3}; }));
    deleteRowOf(2, u"delete"_s);
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Business deleted successfully"_s); }));
    EXPECT_EQ(controller().businessList.size(), 2);
    EXPECT_EQ(controller().selectedIds.values(), (QList<qint64>{1, 3}));
    // The ticked accounts must not have been sent for deletion at any point, which the restored
    // selection alone would not show.
    EXPECT_EQ(backend.countOf("DELETE", u"/business/1/"_s) + backend.countOf("DELETE", u"/business/3/"_s), 0);
}

TEST_F(BusinessSmallPagesTest, DesktopRowActionsAreOffWithoutAnAddress)
{
    window->resize(1280, 720);
    // This account has web addresses but a blank email and a contact of two spaces. The addresses
    // add no action of their own, and the blank values leave Email and WhatsApp shown in the off
    // colour.
    QJsonObject bare = businessRowJson(2);
    bare.insert(u"linkedin_url"_s, u"linkedin.com/company/acme"_s);
    bare.insert(u"website_url"_s, u"https://acme.example"_s);
    QJsonObject user = bare.value(u"user"_s).toObject();
    user.insert(u"email"_s, QString());
    user.insert(u"contact"_s, u"  "_s);
    bare.insert(u"user"_s, user);
    backend.answer("GET", u"/business/"_s,
                   Answer::json(QJsonObject{{u"totalData"_s, 2}, {u"results"_s, QJsonArray{businessRowJson(1), bare}}}));
    auto *page = show(new BusinessScreenDesktop);
    ASSERT_TRUE(waitUntil([&] { return controller().businessList.size() == 2 && !controller().isLoading(); }));
    BusinessTable *table = page->businessTable();
    const int column = table->model()->columns() - 1;
    // Lists a row's actions as tooltip and colour, such as "Email:#ea4335". The cell holds
    // indices, and tooltips and colours are parallel lists belonging to the column, not to the
    // row. An action that is off is thus a separate entry with the same tooltip and another
    // colour.
    const auto offered = [&](int row) {
        QStringList looks;
        const DtCellContent content = table->model()->cellContent(row, column);
        const DtColumnInfo info = table->model()->columnInfo(column);
        for (int i : content.actions)
            looks.append(info.actionTooltips.at(i) + u":"_s + info.actionColors.at(i).name());
        return looks;
    };
    EXPECT_EQ(offered(0), (QStringList{u"Email:#ea4335"_s, u"WhatsApp:#25d366"_s, u"Delete:#ef4444"_s}));
    // QColor::name() gives the colour without its alpha, the same form that offered() produces, so
    // the two can be compared as text.
    const QString off = QColor::fromRgba(kBusinessActionOff).name();
    EXPECT_EQ(offered(1), (QStringList{u"Email:"_s + off, u"WhatsApp:"_s + off, u"Delete:#ef4444"_s}));
    // A selected account is tinted where its name stands; its other columns
    // keep the zebra fill.
    controller().toggleBusinessSelection(1);
    settle();
    auto *shell = table->findChild<DtFrozenTableShell *>();
    ASSERT_NE(shell, nullptr);
    // Reads the painted colour 3 pixels in from the cell's top-left corner, where the fill is
    // expected and not the text. The frozen view is sampled in column 0, where the name stands,
    // and the scrolling view in column 3.
    const auto fill = [&](QTableView *view, int row) {
        const QRect cell = view->visualRect(view->model()->index(row, view == shell->frozenView() ? 0 : 3));
        return view->viewport()->grab().toImage().pixelColor(cell.left() + 3, cell.top() + 3).name();
    };
    EXPECT_EQ(fill(shell->frozenView(), 0), QColor(0xEFF6FF).name());
    EXPECT_EQ(fill(shell->scrollView(), 0), QColor(Qt::white).name());
    EXPECT_EQ(fill(shell->scrollView(), 1), QColor(0xFAFBFC).name());
    // The actions stand in the last column, which may be out of sight at this width, so the
    // horizontal bars are moved to their end before the picture is taken.
    for (QScrollBar *bar : table->findChildren<QScrollBar *>())
        if (bar->orientation() == Qt::Horizontal)
            bar->setValue(bar->maximum());
    settle();
    shot(u"business_desktop_actions"_s);
}

// A card's mail opens a mail to the account's contact by name; a blank
// address asks for one instead.
TEST_F(BusinessSmallPagesTest, CardMailGreetsTheContactByName)
{
    QJsonObject bare = businessRowJson(2);
    QJsonObject user = bare.value(u"user"_s).toObject();
    user.insert(u"email"_s, u"  "_s);
    bare.insert(u"user"_s, user);
    backend.answer("GET", u"/business/"_s,
                   Answer::json(QJsonObject{{u"totalData"_s, 2}, {u"results"_s, QJsonArray{businessRowJson(1), bare}}}));
    // Each launch is reported as accepted and nothing is really opened. The attempts are recorded,
    // and the checks below read them.
    launcher->accept = [](const QString &, platform::LaunchMode) { return true; };
    auto *page = show(new BusinessScreen);
    ASSERT_TRUE(waitUntil([&] { return page->findChildren<CommonBusinessList *>().size() == 2; }));
    const QList<CommonBusinessList *> cards = page->findChildren<CommonBusinessList *>();
    const auto mail = [&](int card) { return cards.at(card)->findChild<QAbstractButton *>(u"mailButton"_s); };
    ASSERT_NE(mail(0), nullptr);
    mail(0)->click();
    ASSERT_TRUE(waitUntil([&] { return !launcher->attempts.isEmpty(); }));
    // The subject and body travel percent-encoded in the address, so it is decoded before looking
    // for a name with a space in it.
    const QString sent = QUrl::fromPercentEncoding(launcher->attempts.first().url.toUtf8());
    EXPECT_TRUE(sent.startsWith(u"mailto:p1@example.com?subject="_s)) << sent.toStdString();
    EXPECT_TRUE(sent.contains(u"Person 1"_s)) << sent.toStdString();
    // The first card's attempt is removed, so an empty record after the second click means that
    // the blank address launched nothing.
    launcher->attempts.clear();
    mail(1)->click();
    // There is no event to wait for when nothing should happen, so pending work is run first to
    // give a wrong launch the chance to show up.
    settle();
    EXPECT_TRUE(launcher->attempts.isEmpty());
    EXPECT_TRUE(toastTexts().contains(u"Email Required"_s));
}

// The search row floats over the cards (away on the way down, back on the
// way up), and a refused load of the saved lists says so with Retry, never
// "No Business List Yet".
TEST_F(BusinessSmallPagesTest, SearchFloatsAndAFailedListsLoadSaysSo)
{
    QJsonArray rows;
    for (int id = 1; id <= 12; ++id)
        rows.append(businessRowJson(id, u"Account %1"_s.arg(id)));
    backend.answer("GET", u"/business/"_s, Answer::json(QJsonObject{{u"totalData"_s, 12}, {u"results"_s, rows}}));
    // Replaces the three lists from SetUp() before the page is made, so the tab meets the refusal
    // when it loads.
    backend.answer("GET", u"/lists/"_s, Answer::detail(500, u"lists down"_s));
    auto *page = show(new BusinessScreen);
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"list"_s; }));
    settle();
    expectSearchFloats(page->searchHeader(), page->searchBar());

    page->selectTab(1);
    // The helper is handed the reload, the texts to tell apart and a way to bring the server back.
    // Its `serve` step answers with three lists, after which the tab is expected in the "list"
    // state.
    expectListsLoadFailureTold(
        page->findChild<BusinessListTabContent *>(),
        {.reload = [] { runTask(BusinessListController::findOrPut().refreshBusinessLists()); },
         .title = u"Could not load business lists"_s,
         .emptyText = u"No Business List Yet"_s,
         .serve = [this] { backend.answer("GET", u"/lists/"_s, Answer::json(businessSmallListsPage(1, 3))); },
         .after = u"list"_s});
}

// The Business List tab keeps the reader's place across a search, a refresh,
// the next page and a tick in selection mode; a search that finds no list
// leaves the search row to clear it from.
TEST_F(BusinessSmallPagesTest, ListsTabKeepsTheReadersPlace)
{
    TestClock clock; // the search's quiet ends when the check steps it
    backend.answer("GET", u"/lists/"_s, Answer::json(savedListsPage(1, 20)));
    auto *page = show(new BusinessScreen);
    BusinessListController &lists = BusinessListController::findOrPut();
    page->selectTab(1);
    auto *tab = page->findChild<BusinessListTabContent *>();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(waitUntil([&] { return tab->shownState() == u"list"_s && !lists.isLoading(); }));
    settleAnimations();
    // Runs a load and waits until its request has been counted and both loading flags are down.
    // The flags alone would not do: they are also down before the load has begun, so the wait
    // could end at once with the old content still shown.
    const auto answered = [&](const std::function<void()> &load) {
        const qsizetype asked = backend.countOf("GET", u"/lists/"_s);
        load();
        ASSERT_TRUE(waitUntil([&] {
            return backend.countOf("GET", u"/lists/"_s) > asked && !lists.isLoading() && !lists.isLoadMore();
        }));
    };
    // The shared check knows nothing of this controller, so each step is passed in as a function.
    // The three that cause a request go through answered(), while ticking and entering selection
    // mode act on the controller directly and ask the server for nothing here.
    expectListsTabKeepsThePlace(
        tab, {.serve = [&](const QJsonObject &answer) { backend.answer("GET", u"/lists/"_s, Answer::json(answer)); },
              .searched = [&] { answered([&] { clock.step(BusinessListController::kSearchDebounceMs); }); },
              .refresh = [&] { answered([&] { runTask(lists.refreshBusinessLists()); }); },
              .nextPage = [&] { answered([&] { runTask(lists.fetchBusinessLists(true)); }); },
              .tick = [&](qint64 id) { lists.toggleListSelection(id); },
              .selecting = [&](bool on) { lists.isSelectionMode.set(on); }});
}
