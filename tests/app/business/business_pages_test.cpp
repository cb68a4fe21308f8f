/*
 * Drives the account screens in a window, from the desktop table, profile and edit drawers to the
 * small screens, while the loopback backend answers their requests. A test sets the answers, shows
 * a page, waits until loading has stopped, then checks the state the page reports, the widgets it
 * shows or the JSON it sent. Page and test meet in shared controllers reached through findOrPut(),
 * so the rows and loading flags read there are the page's own. A later answer for a path replaces
 * the earlier one, which is how failures, retries and changed records are staged.
 */
#include "tests/app/business/business_fixture.h"
#include "tests/support/form_fields.h"
#include "tests/support/keeps_place.h"
#include "tests/support/shown_refresh.h"

#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_header_view.h"

#include "app/business/business_list_controllers.h"
#include "app/business/business_phone_link.h"
#include "app/business/desktop/add_business_screen_desktop.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"
#include "app/business/desktop/business_edit_drawers.h"
#include "app/business/desktop/business_profile_screen_desktop.h"
#include "app/business/desktop/business_screen_desktop.h"
#include "app/business/desktop/business_table.h"
#include "app/business/small/add_business_screen.h"
#include "app/business/small/associated_builtin_sources.h"
#include "app/business/small/associated_detail_screen.h"
#include "app/contact_actions/contact_actions.h"
#include "app/lists/controls/whatsapp_button.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/business/small/business_screen.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"

#include "platform/json/ordered_json.h"
#include "tests/support/app_look.h"
#include "tests/support/readable_page.h"
#include "app/ui_kit/widgets/elided_label.h"

#include "tests/support/shown_icons.h"
#include "tests/support/stored_fixture.h"
#include "tests/support/shown_text.h"

#include <QJsonDocument>
#include <QUrl>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Gives businessRowJson() a chosen e-mail and status and a fixed address and city. toObject()
// returns a copy, so the changed user has to be inserted back into the row; without that the old
// e-mail would stay.
QJsonObject businessPagesAccount(qint64 id, const QString &email, const QString &status)
{
    QJsonObject row = businessRowJson(id);
    QJsonObject user = row.value(u"user"_s).toObject();
    user.insert(u"email"_s, email);
    row.insert(u"user"_s, user);
    row.insert(u"status"_s, status);
    row.insert(u"address"_s, u"12 Long Road"_s);
    row.insert(u"city"_s, u"Pune"_s);
    return row;
}

// Ids count up from 1 and the record count equals the id. The page asked for plays no part: a
// request for page 2 would be answered with the same lists.
QJsonObject businessPagesListsPage(int count)
{
    QJsonArray results;
    for (int i = 1; i <= count; ++i)
        results.append(QJsonObject{{u"id"_s, i}, {u"name"_s, u"List %1"_s.arg(i)}, {u"record_count"_s, i}});
    return QJsonObject{{u"count"_s, count}, {u"results"_s, results}};
}

} // namespace

TEST_F(BusinessWindowTest, DesktopPageShowsItsRowsAndAFailedLoadInTheListsPlace)
{
    backend.answer("GET", u"/lists/"_s, Answer::json(businessPagesListsPage(15)));
    auto *page = show(new BusinessScreenDesktop);
    BusinessController &controller = BusinessController::findOrPut();
    // 20 of the 45 accounts make the first page. The flag is checked as well, because the page may
    // still be finishing its load when the rows are in.
    ASSERT_TRUE(waitUntil([&] { return controller.businessList.size() == 20 && !controller.isLoading(); }));
    EXPECT_EQ(page->shownState(), u"table"_s);
    EXPECT_EQ(page->footer()->totalText(), u"Total Results: 45"_s);
    shot(u"business_desktop"_s);
    // The accounts' header row is light grey with a rule under it only.
    const QImage accountsHeader = page->businessTable()->shell()->frozenView()->horizontalHeader()->grab().toImage();
    // One column of pixels is read at x = 2: the middle and the top row are grey, and the lowest
    // row, at height - 1, has the colour of the rule.
    EXPECT_EQ(accountsHeader.pixel(2, accountsHeader.height() / 2), dt_style::kHeaderGrey);
    EXPECT_EQ(accountsHeader.pixel(2, 0), dt_style::kHeaderGrey);
    EXPECT_EQ(accountsHeader.pixel(2, accountsHeader.height() - 1), dt_style::kLine);

    // Past the rows the server has: that page says so.
    runTask(page->goToPage(4));
    // 45 accounts in pages of 20 fill three pages, so page 4 is answered with no rows although
    // accounts exist. The table has to tell that apart from having no accounts.
    EXPECT_TRUE(page->businessTable()->showsNoRowsOnPage());
    runTask(page->goToPage(1));

    // The refresh fails while rows are on screen. The error takes the table's place, and the
    // footer's total falls to 0 instead of keeping the old 45.
    backend.answer("GET", u"/business/"_s, Answer::detail(500, u"down"_s));
    ASSERT_TRUE(clickShownRefresh(page));
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading() && page->shownState() == u"error"_s; }));
    EXPECT_EQ(page->loadErrorPanel()->title(), u"Could not load businesses"_s);
    EXPECT_EQ(page->footer()->totalText(), u"Total Results: 0"_s);
    shot(u"business_desktop_failed"_s);
    // The paging goes back in place before Retry is clicked. In the other order the click could
    // still meet the 500.
    servePages();
    page->loadErrorPanel()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading() && page->shownState() == u"table"_s; }));
    EXPECT_EQ(page->footer()->totalText(), u"Total Results: 45"_s);
    // The accounts' table outlives a visit to the other tab: where it was
    // scrolled to, and the search row, stay.
    QScrollBar *rowsBar = nullptr;
    // The table holds more than one scroll bar. The vertical one that has a range is the one that
    // moves the rows; a bar with a maximum of 0 could not show whether the place was kept.
    for (QScrollBar *bar : page->businessTable()->findChildren<QScrollBar *>())
        if (bar->orientation() == Qt::Vertical && bar->maximum() > 0)
            rowsBar = bar;
    ASSERT_NE(rowsBar, nullptr);
    rowsBar->setValue(rowsBar->maximum() / 2);
    const int scrolledTo = rowsBar->value();
    // A QPointer turns null when its widget is deleted, so these two tell a table and a search row
    // that survived the tab switch from new ones made in their place.
    const QPointer<BusinessTable> accountsTable = page->businessTable();
    const QPointer<DtSearchToolbar> searchRow = page->findChild<DtSearchToolbar *>();
    page->selectTab(BusinessScreenDesktop::BusinessLists);
    page->selectTab(BusinessScreenDesktop::AllBusiness);
    QCoreApplication::processEvents();
    ASSERT_TRUE(accountsTable);
    EXPECT_EQ(page->businessTable(), accountsTable.data());
    auto *chips = page->findChild<DtAppliedFiltersBar *>();
    ASSERT_NE(chips, nullptr);
    EXPECT_FALSE(chips->isVisibleTo(page)) << "no filter applied, no chips bar";
    EXPECT_EQ(rowsBar->value(), scrolledTo);
    EXPECT_TRUE(searchRow);
    EXPECT_EQ(page->footer()->totalText(), u"Total Results: 45"_s);

    // The saved lists: the footer counts the lists loaded; the strip marks the tab shown.
    auto *strip = page->findChild<DtTabStrip *>(u"businessTabStrip"_s);
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(strip->pills().at(1), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->tab() == BusinessScreenDesktop::BusinessLists; }));
    QCoreApplication::processEvents();
    // The switch may leave more than one strip with this name among the page's children, so the
    // strip is looked up again and the visible one taken.
    strip = nullptr;
    for (DtTabStrip *shown : page->findChildren<DtTabStrip *>(u"businessTabStrip"_s))
        if (shown->isVisibleTo(page))
            strip = shown;
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->pills().at(0)->isSelected());
    EXPECT_TRUE(strip->pills().at(1)->isSelected());
    BusinessListController &lists = BusinessListController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return lists.businessLists.size() == 15 && !lists.isLoading(); }));
    EXPECT_EQ(page->shownState(), u"table"_s);
    EXPECT_EQ(page->footer()->totalText(), u"Total Results: 15"_s);
    // Description 320, Record Count 130, three dates and names of 170, Action
    // 90, each after a 15 gap and 12 after the last: a 1152-wide part; rows 52.
    DtFrozenTableShell *listsTable = nullptr;
    for (auto *shell : page->findChildren<DtFrozenTableShell *>())
        if (shell->isVisibleTo(page))
            listsTable = shell;
    ASSERT_NE(listsTable, nullptr);
    // The widths are 320 + 130 + 3 × 170 + 90 = 1050, the gaps 6 × 15 + 12 = 102, together 1152.
    EXPECT_EQ(listsTable->options().scrollWidth, 1152);
    EXPECT_EQ(listsTable->options().rowHeight, 52);
    shot(u"business_lists_desktop"_s);
    // The lists' header row is light grey between rules above and below.
    const QImage listsHeader = listsTable->scrollView()->horizontalHeader()->grab().toImage();
    EXPECT_EQ(listsHeader.pixel(2, listsHeader.height() / 2), dt_style::kHeaderGrey);
    EXPECT_EQ(listsHeader.pixel(2, 0), dt_style::kLine);
    EXPECT_EQ(listsHeader.pixel(2, listsHeader.height() - 1), dt_style::kLine);
    // The body breaks off inside a key, so it is not valid JSON. It has to count as a failed load;
    // read leniently it would look like an account without lists.
    backend.answer("GET", u"/lists/"_s, Answer::raw("{\"count\":3,\"resu", "application/json"));
    ASSERT_TRUE(clickShownRefresh(page));
    ASSERT_TRUE(waitUntil([&] { return !lists.isLoading() && page->shownState() == u"error"_s; }));
    EXPECT_EQ(page->loadErrorPanel()->title(), u"Could not load business lists"_s);
}

// A status chip of the accounts' table: the label in 11 px semibold with
// 12 px either side and 4 above and below, cut to a narrow cell.
TEST(BusinessChipTest, StandsInItsCellAsASmallPill)
{
    // The cell starts at x = 100, so the pill starts at 112. Its width is the label's plus 24, but
    // at most 134 - 24 = 110, which the long label has to be held to.
    const QRect cell(100, 0, 134, 52);
    const QFontMetrics metrics(dt_style::dtFont(11, 600));
    for (const QString &label : {u"Active"_s, u"Existing Business With A Long Name"_s}) {
        const QRectF pill = businessChipRect(cell, label);
        EXPECT_EQ(pill.height(), metrics.height() + 8) << label.toStdString();
        EXPECT_EQ(pill.left(), 112);
        // QRect works in whole pixels: the centre of a cell 52 high comes out as 25, though its
        // true middle is 26. Half a pixel is added and half a pixel allowed, so both count.
        EXPECT_NEAR(pill.center().y(), cell.center().y() + 0.5, 0.5);
        EXPECT_EQ(pill.width(), std::min(110, metrics.horizontalAdvance(label) + 24)) << label.toStdString();
    }
}

TEST_F(BusinessWindowTest, DesktopEmptyTabsShowTheirOwnPictures)
{
    // With no accounts the answer has no rows and a total of 0, which must give the state "empty"
    // and not a table without rows.
    accounts = 0;
    servePages();
    backend.answer("GET", u"/lists/"_s, Answer::json(businessPagesListsPage(0)));
    auto *page = show(new BusinessScreenDesktop);
    BusinessController &controller = BusinessController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading() && page->shownState() == u"empty"_s; }));
    EXPECT_TRUE(test_support::findIcon(page, u"download"_s)) << "Export's download picture";
    // Finding the icon is not enough, because the other tab's picture may exist while hidden. It
    // also has to be visible as seen from the page.
    const auto shownIcon = [page](const QString &name) {
        auto *icon = qobject_cast<QWidget *>(test_support::findIcon(page, name));
        return icon && icon->isVisibleTo(page);
    };
    EXPECT_FALSE(test_support::labelsShowing(page, u"No businesses yet"_s).isEmpty());
    EXPECT_TRUE(shownIcon(u"building"_s));
    EXPECT_FALSE(shownIcon(u"bullet_list"_s));

    page->selectTab(BusinessScreenDesktop::BusinessLists);
    BusinessListController &lists = BusinessListController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !lists.isLoading() && page->shownState() == u"empty"_s; }));
    EXPECT_FALSE(test_support::labelsShowing(page, u"No business lists yet"_s).isEmpty());
    EXPECT_TRUE(shownIcon(u"bullet_list"_s));
    EXPECT_FALSE(shownIcon(u"building"_s));
}

TEST_F(BusinessWindowTest, DesktopAddFormChecksItsFieldsThenSendsWhatWasTyped)
{
    auto *page = show(new AddBusinessScreenDesktop);
    // Status and Country are searchable dropdowns; the status starts "Active".
    ASSERT_NE(page->picker(u"Status"_s), nullptr);
    EXPECT_EQ(page->picker(u"Status"_s)->shownText(), u"Active"_s);
    EXPECT_FALSE(page->picker(u"Status"_s)->showsHint());
    ASSERT_NE(page->picker(u"Country"_s), nullptr);
    EXPECT_TRUE(page->picker(u"Country"_s)->showsHint());
    EXPECT_EQ(page->picker(u"Country"_s)->shownText(), u"eg: India"_s);
    // Nothing has been typed yet. save() returns false, reports the missing fields together and
    // sends no POST.
    EXPECT_FALSE(runTask(page->save()));
    EXPECT_EQ(page->errors().value(u"Business Name"_s), u"Business name is required"_s);
    EXPECT_TRUE(page->errors().contains(u"Password"_s));
    EXPECT_EQ(backend.countOf("POST", u"/business/"_s), 0);

    // Each text breaks one rule: the person has a single letter and the e-mail's ending is one
    // letter long. The password shows how length is measured: " abcd " has 6 characters with its
    // spaces but 4 without them, and it is refused.
    QTest::keyClicks(page->field(u"Business Name"_s), u" Orbit Labs "_s);
    QTest::keyClicks(page->field(u"Contact Person"_s), u"A"_s);
    QTest::keyClicks(page->field(u"Email"_s), u"ada@orbit.c"_s);
    QTest::keyClicks(page->field(u"Password"_s), u" abcd "_s);
    EXPECT_FALSE(runTask(page->save()));
    EXPECT_EQ(page->errors().value(u"Contact Person"_s), u"At least 2 characters"_s);
    EXPECT_EQ(page->errors().value(u"Email"_s), u"Enter a valid email"_s);
    EXPECT_EQ(page->errors().value(u"Password"_s), u"Password must be at least 6 characters"_s);

    QTest::keyClicks(page->field(u"Contact Person"_s), u"da"_s);
    QTest::keyClicks(page->field(u"Email"_s), u"om"_s);
    QTest::keyClicks(page->field(u"Password"_s), u"ef"_s);
    QTest::keyClicks(page->field(u"City"_s), u"Pune"_s);
    shot(u"business_add_desktop"_s);
    backend.answer("POST", u"/business/"_s, Answer::json(businessRowJson(90, u"Orbit Labs"_s), 201));
    EXPECT_TRUE(runTask(page->save()));
    // The whole object is compared, so an extra key would fail too. The name is trimmed, the
    // password keeps its leading space, blank fields send nothing, and the country that was shown
    // as a hint is not sent.
    EXPECT_EQ(backend.lastRequest().jsonObject(),
              (QJsonObject{{u"business_name"_s, u"Orbit Labs"_s}, {u"contact_person"_s, u"Ada"_s},
                           {u"email"_s, u"ada@orbit.com"_s}, {u"password"_s, u" abcd ef"_s},
                           {u"status"_s, u"Active"_s}, {u"city"_s, u"Pune"_s}}));
}

TEST_F(BusinessWindowTest, DesktopProfileFitsItsColumnsAndShowsAFailedLoad)
{
    const QString email = u"procurement.department.head@a-very-long-company-domain.example"_s;
    backend.answer("GET", u"/business/7/"_s, Answer::json(businessPagesAccount(7, email, u"Inactive"_s)));
    auto *page = show(new BusinessProfileScreenDesktop(7));
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"profile"_s; }));
    QCoreApplication::processEvents();
    // The layout is run at once, so that the positions and sizes measured below are final ones.
    window->layout()->activate();
    shot(u"business_profile_desktop"_s);
    // No column scrolls sideways: long texts are cut and whole on hover.
    for (QScrollArea *column : page->findChildren<QScrollArea *>())
        EXPECT_FALSE(column->horizontalScrollBar()->isVisible());
    int cut = 0;
    // Links with another text and hidden ones are passed over. Those left must end inside their
    // parent, and at least one has to be cut: if the whole address fitted, the test would say
    // nothing about long texts.
    for (BusinessLinkLabel *link : page->findChildren<BusinessLinkLabel *>()) {
        if (link->text() != email || !link->isVisible())
            continue;
        EXPECT_LE(link->geometry().right(), link->parentWidget()->contentsRect().right());
        cut += link->isCut() ? 1 : 0;
    }
    EXPECT_GE(cut, 1);
    QStringList texts;
    for (QLabel *label : page->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(u"Inactive"_s));
    EXPECT_TRUE(test_support::findIcon(page->findChild<QWidget *>(u"businessStatusChip"_s), u"close"_s))
        << "an inactive business's chip has the cancel cross";
    EXPECT_GE(page->findChild<QWidget *>(u"businessStatusChip"_s)->height(), 20) << "the chip's ends stay round";
    // The avatar sits centred on the banner's lower edge.
    QWidget *banner = page->findChild<QWidget *>(u"businessBanner"_s);
    QWidget *avatar = page->findChild<QWidget *>(u"businessProfileAvatar"_s);
    ASSERT_TRUE(banner && avatar);
    // bottom() is the last row of pixels, so one more is the banner's edge. center() rounds down,
    // a height of 80 from 0 giving 39, so one more is the avatar's true middle.
    EXPECT_EQ(avatar->geometry().center().y() + 1, banner->geometry().bottom() + 1);
    EXPECT_NEAR(avatar->geometry().center().x(), banner->geometry().center().x(), 1);
    EXPECT_TRUE(test_support::findIcon(page->findChild<QWidget *>(u"quickActionEmail"_s), u"mail"_s))
        << "the Email tile's white icon";
    // A thin rule between the name and e-mail and the quick actions.
    QWidget *rule = page->findChild<QWidget *>(u"businessProfileDivider"_s);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->height(), 1);
    // The widgets may have different parents, so their positions are mapped to the page before
    // they are compared.
    EXPECT_LT(rule->mapTo(page, QPoint()).y(),
              page->findChild<QWidget *>(u"quickActionEmail"_s)->mapTo(page, QPoint()).y());
    EXPECT_GT(rule->mapTo(page, QPoint()).y(),
              page->findChild<QWidget *>(u"businessProfileName"_s)->mapTo(page, QPoint()).y());
    EXPECT_TRUE(test_support::findIcon(page->findChild<QWidget *>(u"sectionBusinessDetails"_s), u"location"_s))
        << "the Address row's grey icon";

    backend.answer("GET", u"/business/8/"_s, Answer::detail(500, u"down"_s));
    auto *other = show(new BusinessProfileScreenDesktop(8));
    ASSERT_TRUE(waitUntil([&] { return other->state() == u"error"_s; }));
    EXPECT_TRUE(test_support::findIcon(other, u"alert_circle"_s)) << "the failed load's error icon";
    // Retry asks again and shows the account that then comes.
    backend.answer("GET", u"/business/8/"_s, Answer::json(businessPagesAccount(8, u"p8@example.com"_s, u"Active"_s)));
    auto *retry = other->findChild<QPushButton *>(u"businessProfileRetry"_s);
    ASSERT_TRUE(retry);
    retry->click();
    ASSERT_TRUE(waitUntil([&] { return other->state() == u"profile"_s; }));
    // One request for the failed load and one for the retry: the click asked the server again and
    // asked once.
    EXPECT_EQ(backend.countOf("GET", u"/business/8/"_s), 2);
}

// A reload that brings the record again, the same or changed, keeps the
// profiles' scroll areas where the reader left them; an unchanged column is
// not remade, a changed one shows its new texts.
TEST_F(BusinessWindowTest, ProfilesKeepTheirScrollAcrossAReload)
{
    // A low window makes the middle column taller than its view. Without a scroll range a lost
    // place could not be noticed.
    window->resize(1280, 380);
    backend.answer("GET", u"/business/7/"_s, Answer::json(businessPagesAccount(7, u"p7@example.com"_s, u"Active"_s)));
    auto *page = show(new BusinessProfileScreenDesktop(7));
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"profile"_s; }));
    QScrollArea *middle = page->column(1);
    ASSERT_TRUE(middle);
    window->layout()->activate();
    QCoreApplication::processEvents();
    QScrollBar *bar = middle->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the middle column scrolls in a low window";
    bar->setValue(bar->maximum() / 2);
    const int value = bar->value();
    // Null as soon as the section is deleted, so it shows whether the column was rebuilt for an
    // unchanged record.
    const QPointer<QWidget> section = page->findChild<QWidget *>(u"sectionSocialMedia"_s);

    page->reload();
    // The flag alone could be down because the reload had not started yet. The count of two makes
    // sure that the second request has reached the backend.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/business/7/"_s) == 2
                                       && !BusinessController::findOrPut().isProfileLoading(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(page->column(1), middle);
    EXPECT_EQ(bar->value(), value) << "the same record again";
    EXPECT_TRUE(section) << "an unchanged record's sections are not remade";

    QJsonObject moved = businessPagesAccount(7, u"p7@example.com"_s, u"Active"_s);
    moved.insert(u"city"_s, u"Nashik"_s);
    backend.answer("GET", u"/business/7/"_s, Answer::json(moved));
    page->reload();
    // The new city on screen is the sign that the changed record has been shown; the state is
    // "profile" before and after and would tell nothing.
    ASSERT_TRUE(waitUntil([&] { return !test_support::labelsShowing(page, u"Nashik"_s).isEmpty(); }));
    // Widgets replaced by the reload may still be waiting for their deferred delete. They are
    // removed and the events run before column and scroll value are compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->column(1), middle);
    EXPECT_EQ(bar->value(), value) << "a changed record";
    // The desktop profile goes before the small one opens, so it neither takes room in the window
    // nor follows the shared controller any longer.
    delete page;

    // The small profile keeps its scroll across a reload and a switch of tab
    // keeps the tabs and the place they are scrolled to.
    window->resize(390, 420);
    registerBuiltinAssociatedSources();
    auto *small = show(new AssociatedDetailScreen({{u"id"_s, 7}, {u"source"_s, u"Business"_s}}, u"/business-profile"_s));
    ASSERT_TRUE(waitUntil([&] { return small->state() == u"profile"_s && small->profileArea(); }));
    QScrollArea *area = small->profileArea();
    window->layout()->activate();
    QCoreApplication::processEvents();
    QScrollBar *smallBar = area->verticalScrollBar();
    ASSERT_GT(smallBar->maximum(), 0);
    smallBar->setValue(smallBar->maximum() / 3);
    const int smallValue = smallBar->value();
    auto *tabs = small->findChild<AppTabBarCommonWidget *>(u"associatedTabs"_s);
    // The load is started through the shared controller and not waited for, so the next check sees
    // the screen while the request is still out.
    BusinessController::findOrPut().fetchBusinessById(7);
    EXPECT_EQ(small->state(), u"profile"_s) << "the record stays on screen while it loads again";
    ASSERT_TRUE(waitUntil([&] { return !BusinessController::findOrPut().isProfileLoading(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(small->profileArea(), area);
    EXPECT_EQ(smallBar->value(), smallValue);
    small->selectTab(1);
    QCoreApplication::processEvents();
    // The same pointers as before show that the tabs and the scroll area were kept, not rebuilt at
    // the same position.
    EXPECT_EQ(small->findChild<AppTabBarCommonWidget *>(u"associatedTabs"_s), tabs);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(small->profileArea(), area);
}

TEST_F(BusinessWindowTest, EditDrawersSendTheRecordsKeysAndWhatWasLeftAlone)
{
    const Business account = Business::fromJson(StoredRecord::fromAnswer(businessPagesAccount(7, u"p7@example.com"_s, u"New Business"_s)));
    auto *social = show(new BusinessEditForm(BusinessDrawer::SocialMedia, account, [] {}));
    // The account also has an address and a city, yet this drawer sends the four keys of name,
    // person, e-mail and status plus the links that are filled. Person and e-mail come from the
    // nested user. The text comparison pins their order.
    EXPECT_EQ(social->body().body().toJson(),
              R"({"business_name":"Account 7","contact_person":"Person 7","email":"p7@example.com","status":"New Business"})")
        << "links and the status the user left alone go back as stored";
    retype(social->field(u"website_url"_s), u"www.orbit.example"_s);
    backend.answer("PUT", u"/business/7/"_s, Answer::json(businessRowJson(7)));
    // The PUT is counted once the backend has it, which is before the form has handled the answer,
    // so the saving flag is waited for as well.
    social->save();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PUT", u"/business/7/"_s) == 1 && !social->isSaving(); }));
    EXPECT_EQ(backend.lastRequest().jsonObject().value(u"website_url"_s), u"https://www.orbit.example"_s);

    // A window hidden (minimised) while the save is out does not close the
    // drawer: the saved record still reloads and the toast still tells it.
    int reloads = 0;
    auto *linked = show(new BusinessEditForm(BusinessDrawer::SocialMedia, account, [&reloads] { ++reloads; }));
    retype(linked->field(u"website_url"_s), u"www.orbit.example"_s);
    // The delay of 100 ms leaves time to hide the window while the save is still under way.
    backend.answer("PUT", u"/business/7/"_s, Answer::json(businessRowJson(7)).withDelay(std::chrono::milliseconds(100)));
    linked->save();
    window->hide();
    ASSERT_TRUE(waitUntil([&] { return reloads == 1; }));
    window->show();

    // The details drawer sends back the address it was not asked to change,
    // and not the detected country it shows for a record without one.
    businessCountryController().countryName.set(u"India"_s);
    auto *details = show(new BusinessEditForm(BusinessDrawer::Details, account, [] {}));
    // The record has no country, so the drawer offers the detected one as its choice. The body
    // checked below must still leave the key out.
    EXPECT_EQ(details->chosenCountry(), u"India"_s);
    retype(details->field(u"city"_s), u"Mumbai"_s);
    // Parsed back into an object, since single keys matter here and not their order.
    const QJsonObject body = QJsonDocument::fromJson(details->body().body().toJson()).object();
    EXPECT_FALSE(body.contains(u"country"_s));
    EXPECT_EQ(body.value(u"address"_s), u"12 Long Road"_s);
    EXPECT_EQ(body.value(u"city"_s), u"Mumbai"_s);
    EXPECT_EQ(body.value(u"business_name"_s), u"Account 7"_s);
    shot(u"business_details_drawer"_s);
}

TEST_F(BusinessWindowTest, DetailsDrawerCountryHintFollowsTheLoadingList)
{
    class QuietCountries : public CountryController
    {
    protected:
        void onInit() override {}
    };
    // Put in place before the drawer is built, so the drawer works with a controller that starts
    // no loads; the list and the loading flag then change only when the test changes them.
    platform::Locator::instance().put<CountryController>(std::make_unique<QuietCountries>());
    // A reload of the names under way when the drawer opens.
    CountryController &countries = businessCountryController();
    countries.countries.assignAll({u"India"_s});
    // One name is already in the list. While the flag is up, the picker has to show the loading
    // text all the same.
    countries.isLoading.set(true);
    Business account = Business::fromJson(StoredRecord::fromAnswer(businessPagesAccount(7, u"p7@example.com"_s, u"Active"_s)));
    account.country.clear();
    auto *details = show(new BusinessEditForm(BusinessDrawer::Details, account, [] {}));
    auto *picker = details->findChild<DrawerPickerField<QString> *>(u"businessCountryPicker"_s);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->shownText(), u"Loading countries…"_s);
    // The names are replaced first and the flag lowered after, the way a finishing load would look
    // to the open drawer. The picker has to follow both without being opened again.
    countries.countries.assignAll({u"India"_s, u"Germany"_s});
    countries.isLoading.set(false);
    EXPECT_EQ(picker->shownText(), u"India"_s) << "the hint once the names are in";
    EXPECT_EQ(picker->items(), (QList<QString>{u"India"_s, u"Germany"_s}));
    // The India shown is a hint. Nothing was picked, so there is no chosen country.
    EXPECT_EQ(details->chosenCountry(), std::nullopt);
}

TEST_F(BusinessWindowTest, ContactDrawerSendsAnUntouchedPhoneBackAsStored)
{
    // The detected country is Germany; the stored numbers come without and with a code.
    class QuietCountries : public CountryController
    {
    protected:
        void onInit() override {}
    };
    platform::Locator::instance().put<CountryController>(std::make_unique<QuietCountries>());
    businessCountryController().dialCode.set(u"49"_s);
    struct Case {
        const char *what;
        QString stored;
        std::optional<QString> typed; // none: left alone
        QString sent;
    };
    // A number left alone must come back character by character: "+49 555 10138" would lose its
    // spaces if it were split and joined again. A retyped number gets the code the box shows,
    // which is the detected 49 if none was stored, giving +499123456780, and the stored 91 if
    // there was one, giving +919123456780.
    const QList<Case> cases{
        {"stored without a code, left alone", u"9876543210"_s, std::nullopt, u"9876543210"_s},
        {"stored with its code, left alone", u"+919876543210"_s, std::nullopt, u"+919876543210"_s},
        {"a short stored text with a plus, left alone", u"+49 555 10138"_s, std::nullopt, u"+49 555 10138"_s},
        {"stored without a code, retyped", u"9876543210"_s, u"9123456780"_s, u"+499123456780"_s},
        {"stored with its code, retyped", u"+919876543210"_s, u"9123456780"_s, u"+919123456780"_s},
    };
    for (const Case &c : cases) {
        QJsonObject row = businessRowJson(7);
        QJsonObject user = row.value(u"user"_s).toObject();
        user.insert(u"contact"_s, c.stored);
        row.insert(u"user"_s, user);
        auto *form = show(new BusinessEditForm(BusinessDrawer::ContactPerson, Business::fromJson(StoredRecord::fromAnswer(row)), [] {}));
        // The number is cleared and typed key by key, as a user would do it, so the field counts
        // as touched. An empty `typed` skips this step.
        if (c.typed) {
            form->phoneField()->numberInput()->clear();
            QTest::keyClicks(form->phoneField()->numberInput(), *c.typed);
        }
        const QJsonObject body = QJsonDocument::fromJson(form->body().body().toJson()).object();
        EXPECT_EQ(body.value(u"phone_number"_s).toString(), c.sent) << c.what;
        // Each form is removed before the next one is shown, so the rounds don't affect each
        // other.
        delete form;
    }
}

TEST_F(BusinessWindowTest, AssociatedProfileShowsTheBusinessAndItsTabs)
{
    registerBuiltinAssociatedSources();
    backend.answer("GET", u"/business/7/"_s, Answer::json(businessPagesAccount(7, u"p7@example.com"_s, u"Active"_s)));
    auto *page = show(new AssociatedDetailScreen({{u"id"_s, 7}, {u"source"_s, u"Business"_s}}, u"/business-profile"_s));
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"profile"_s; }));
    ASSERT_EQ(page->tabs().size(), 5);
    EXPECT_EQ(page->tabs().at(3), u"Team"_s);
    shot(u"business_associated"_s);
    // The tabs are the kit's row of pills; a tap on one shows its tab.
    auto *pills = page->findChild<AppTabBarCommonWidget *>(u"associatedTabs"_s);
    ASSERT_NE(pills, nullptr);
    ASSERT_EQ(pills->count(), 5);
    // The tab is found by its name for the tap and by index 2 for the check, so a changed order of
    // the tabs would show here.
    QTest::mouseClick(pills->pill(int(page->tabs().indexOf(u"Deals"_s))), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pills->pill(2)->isSelectedLook());
    QStringList texts;
    for (QLabel *label : page->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(u"Deals - coming soon"_s));

    backend.answer("GET", u"/business/8/"_s, Answer::detail(500, u"down"_s));
    // Opened with an id and no source, the screen still asks for the account at /business/8/, as
    // the count of requests at the end confirms.
    auto *failed = show(new AssociatedDetailScreen({{u"id"_s, 8}}, u"/business-profile"_s));
    ASSERT_TRUE(waitUntil([&] { return failed->state() == u"error"_s; }));
    shot(u"business_associated_failed"_s);
    // Retry asks for the same account again and shows it.
    backend.answer("GET", u"/business/8/"_s, Answer::json(businessPagesAccount(8, u"p8@example.com"_s, u"Active"_s)));
    QPushButton *retry = nullptr;
    // The assignment inside the condition keeps the button that ended the wait, so it need not be
    // looked up a second time.
    ASSERT_TRUE(waitUntil([&] { return (retry = failed->findChild<QPushButton *>(u"associatedRetry"_s)) != nullptr; }));
    retry->click();
    ASSERT_TRUE(waitUntil([&] { return failed->state() == u"profile"_s; }));
    EXPECT_EQ(backend.countOf("GET", u"/business/8/"_s), 2);
}

// The profile's Email and WhatsApp buttons address the account's login
// user by name; the header keeps the business name.
TEST_F(BusinessWindowTest, AssociatedProfileButtonsAddressTheLoginUser)
{
    registerBuiltinAssociatedSources();
    backend.answer("GET", u"/business/7/"_s, Answer::json(businessPagesAccount(7, u"p7@example.com"_s, u"Active"_s)));
    auto *page = show(new AssociatedDetailScreen({{u"id"_s, 7}}, u"/business-profile"_s));
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"profile"_s; }));
    auto *mail = page->findChild<EmailButton *>();
    auto *chat = page->findChild<WhatsAppButton *>();
    ASSERT_TRUE(mail && chat);
    // A fixed date keeps the text of the mail independent of the day the test runs. The link is
    // decoded first, because the space in "Person 7" is percent-encoded in it and a plain search
    // would miss the name.
    const QString link = QUrl::fromPercentEncoding(mail->mailLink(QDate(2026, 3, 5)).toUtf8());
    EXPECT_TRUE(link.contains(u"Hi Person 7,"_s)) << link.toStdString();
    EXPECT_FALSE(link.contains(u"Account 7"_s)) << link.toStdString();
    EXPECT_EQ(chat->name(), u"Person 7"_s);
    QStringList texts;
    for (QLabel *label : page->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(u"Account 7"_s)) << "the header's name";
}

TEST_F(BusinessWindowTest, SmallScreenListsAccountsAndTellsAFailedLoadFromNone)
{
    window->resize(390, 800);
    auto *page = show(new BusinessScreen);
    BusinessController &controller = BusinessController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return controller.businessList.size() == 20 && !controller.isLoading(); }));
    shot(u"business_small"_s);
    // A card's status chip (corner radius 10) stays round at its ends.
    const QList<QFrame *> chips = page->findChildren<QFrame *>(u"statusChip"_s);
    ASSERT_FALSE(chips.isEmpty());
    for (QFrame *chip : chips)
        EXPECT_GE(chip->height(), 20);

    // Changing the number is enough here: the handler reads it at the next request and answers
    // with no rows. The screen then shows its empty notice and no error panel.
    accounts = 0;
    runTask(controller.refreshBusiness());
    ASSERT_TRUE(waitUntil([&] { return page->findChild<QWidget *>(u"businessEmpty"_s) != nullptr; }));
    EXPECT_EQ(page->allBusinessContent()->findChild<DtLoadErrorPanel *>(), nullptr);

    // This answer replaces the paging handler. The failed load must swap the empty notice for the
    // error panel, never show both, since "none" and "not known" are different news.
    backend.answer("GET", u"/business/"_s, Answer::detail(502, u"Bad gateway"_s));
    runTask(controller.refreshBusiness());
    DtLoadErrorPanel *failed = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (failed = page->allBusinessContent()->findChild<DtLoadErrorPanel *>()) != nullptr; }));
    EXPECT_EQ(failed->title(), u"Could not load businesses"_s);
    EXPECT_EQ(page->findChild<QWidget *>(u"businessEmpty"_s), nullptr);
    shot(u"business_small_failed"_s);
    // The new number alone would not help this time, because the 502 stands in the handler's
    // place. servePages() has to come before the click on Retry.
    accounts = 3;
    servePages();
    failed->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return controller.businessList.size() == 3 && !controller.isLoading(); }));
}

TEST_F(BusinessWindowTest, SmallEditFormFillsFromTheAccountAndSendsItBack)
{
    window->resize(390, 800);
    backend.answer("GET", u"/business/5/"_s, Answer::json(businessPagesAccount(5, u"p5@example.com"_s, u"Active"_s)));
    auto *page = show(new AddBusinessScreen({{u"id"_s, 5}}));
    EXPECT_EQ(page->title(), u"Update Business"_s);
    // The form opens blank and fills when the record arrives. Typing before that could be
    // overwritten by the fill, so the name is waited for first.
    ASSERT_TRUE(waitUntil([&] { return page->field(u"Business Name"_s)->text() == u"Account 5"_s; }));
    EXPECT_EQ(page->field(u"City"_s)->text(), u"Pune"_s);
    // Each field is cleared before typing, because key clicks add to the text that is there and
    // would give "Person 5Noor".
    for (const auto &[field, typed] : {std::pair{u"Contact Person"_s, u"Noor"_s}, std::pair{u"Email"_s, u"noor@orbit.io"_s},
                                        std::pair{u"State"_s, u"Goa"_s}}) {
        page->field(field)->clear();
        QTest::keyClicks(page->field(field), typed);
    }
    page->field(u"City"_s)->clear();
    QTest::keyClicks(page->field(u"City"_s), u"Goa"_s);
    shot(u"business_edit_small"_s);
    backend.answer("PUT", u"/business/5/"_s, Answer::json(businessRowJson(5)));
    // If the save is refused, the joined messages of validate() are printed, so the log names the
    // fields that stopped it.
    ASSERT_TRUE(runTask(page->save())) << QStringList(page->validate().values()).join(u"; "_s).toStdString();
    const QJsonObject body = backend.lastRequest().jsonObject();
    EXPECT_EQ(body.value(u"business_name"_s), u"Account 5"_s);
    EXPECT_EQ(body.value(u"city"_s), u"Goa"_s);
    EXPECT_EQ(body.value(u"contact_person"_s), u"Noor"_s);
    // No password was typed, so none may be sent; an empty one in the body could be taken for a
    // change.
    EXPECT_FALSE(body.contains(u"password"_s));
}

// A country picked for the account sets the code the phone box shows, but
// the owner's phone the user did not touch goes back as stored.
TEST_F(BusinessWindowTest, SmallEditCountryPickLeavesTheUntouchedPhoneAsStored)
{
    window->resize(390, 800);
    CountryController &countries = businessCountryController();
    // The names are put in by hand, so the sheet has known rows to pick from.
    countries.countries.assignAll({u"India"_s, u"United States"_s});
    QJsonObject account = businessPagesAccount(5, u"p5@example.com"_s, u"Active"_s);
    QJsonObject user = account.value(u"user"_s).toObject();
    // The stored number starts with +1 while India, picked below, has the code 91. Had the two
    // codes been the same, a wrongly rebuilt phone would pass unseen.
    user.insert(u"contact"_s, u"+15550001111"_s);
    account.insert(u"user"_s, user);
    account.insert(u"state"_s, u"Goa"_s);
    backend.answer("GET", u"/business/5/"_s, Answer::json(account));
    backend.answer("PUT", u"/business/5/"_s, Answer::json(account));
    auto *page = show(new AddBusinessScreen({{u"id"_s, 5}}));
    ASSERT_TRUE(waitUntil([&] { return page->field(u"Business Name"_s)->text() == u"Account 5"_s; }));
    // Opens the sheet with a click, finds the row by its label, clicks it and waits until the
    // sheet is gone, so that the next step acts on the form again. A failed ASSERT leaves this
    // function and not the test, so the checks after the call still run.
    const auto pick = [&](QWidget *opener, const QString &name) {
        QTest::mouseClick(opener, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return window->findChild<PickListSheet *>() != nullptr; }));
        PickListSheet *sheet = window->findChild<PickListSheet *>();
        const int index = int(sheet->shownLabels().indexOf(name));
        ASSERT_GE(index, 0) << name.toStdString();
        QTest::mouseClick(sheet->row(index), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return window->findChild<PickListSheet *>() == nullptr; }));
    };
    pick(page->findChild<QWidget *>(u"businessCountryPicker"_s), u"India"_s);
    // The box now stands at 91, but the local number was not edited. Joining the two would give a
    // phone the owner never had, which is what the last check rules out.
    EXPECT_EQ(BusinessController::findOrPut().phoneDialCode(), std::optional<QString>(u"91"_s)) << "the box shows India's code";
    ASSERT_TRUE(runTask(page->save())) << QStringList(page->validate().values()).join(u"; "_s).toStdString();
    QJsonObject body = backend.lastRequest().jsonObject();
    EXPECT_EQ(body.value(u"country"_s), u"India"_s);
    EXPECT_EQ(body.value(u"phone_number"_s), u"+15550001111"_s) << "the untouched phone keeps its stored code";
}

// Each form that edits an account saves one touched field and sends every
// other key it sends as the account stores it (the person's keys read from
// "user", the X address from "x_twitter_url").
TEST_F(BusinessWindowTest, EachEditFormSendsWhatItDidNotTouchAsStored)
{
    using namespace stored_fixture;
    window->resize(390, 800);
    // The record collects values that a form could alter on the way through: spaces around the
    // name and the zip code, a link that is null beside one that is empty, and a web address
    // ending in a slash.
    const QJsonObject account = record({
        {u"id"_s, 5},
        {u"business_name"_s, padded()},
        {u"user"_s, QJsonObject{{u"id"_s, 505}, {u"name"_s, u" Noor Shah "_s}, {u"email"_s, u"noor@orbit.io"_s},
                                {u"contact"_s, u"+919876543210"_s}}},
        {u"website_url"_s, u"https://orbit.example/"_s},
        {u"linkedin_url"_s, QJsonValue::Null},
        {u"facebook_url"_s, u""_s},
        {u"x_twitter_url"_s, u"https://x.com/orbit"_s},
        {u"state"_s, u"Goa"_s},
        {u"city"_s, u"Pune"_s},
        {u"address"_s, QJsonValue::Null},
        {u"zip_code"_s, u" 411001 "_s},
    });
    // Maps a sent key to the path where the record stores its value. "contact_person", for
    // example, is compared with "name" inside "user", since the account has no key of that name to
    // compare with.
    const StoredAt storedAt{{u"contact_person"_s, {u"user"_s, u"name"_s}},
                            {u"email"_s, {u"user"_s, u"email"_s}},
                            {u"phone_number"_s, {u"user"_s, u"contact"_s}},
                            {u"twitter_url"_s, {u"x_twitter_url"_s}}};
    backend.answer("GET", u"/business/5/"_s, Answer::json(account));
    backend.answer("PUT", u"/business/5/"_s, Answer::json(account));
    const auto drawer = [&](BusinessDrawer which, const QString &key, const QString &typed) {
        auto *form = show(new BusinessEditForm(which, Business::fromJson(StoredRecord::fromAnswer(account)), [] {}));
        retype(form->field(key), typed);
        // The forms of this test save to the same path, so the number of requests so far is noted
        // and the wait is for one more. Waiting for a fixed count would depend on the order of the
        // rows.
        const qsizetype before = backend.countOf("PUT", u"/business/5/"_s);
        form->save();
        EXPECT_TRUE(waitUntil([&] { return backend.countOf("PUT", u"/business/5/"_s) > before; }));
    };
    struct Row {
        const char *form;
        std::function<void()> touchAndSave;
        QJsonObject touched;
    };
    const QList<Row> rows{
        {"small edit form, the city",
         [&] {
             auto *page = show(new AddBusinessScreen({{u"id"_s, 5}}));
             ASSERT_TRUE(waitUntil([&] { return page->field(u"City"_s)->text() == u"Pune"_s; }));
             retype(page->field(u"City"_s), u"Mumbai"_s);
             ASSERT_TRUE(runTask(page->save())) << QStringList(page->validate().values()).join(u"; "_s).toStdString();
         },
         {{u"city"_s, u"Mumbai"_s}}},
        {"details drawer, the city", [&] { drawer(BusinessDrawer::Details, u"city"_s, u"Mumbai"_s); },
         {{u"city"_s, u"Mumbai"_s}}},
        {"contact person drawer, the e-mail",
         [&] { drawer(BusinessDrawer::ContactPerson, u"email"_s, u"noor@shah.io"_s); }, {{u"email"_s, u"noor@shah.io"_s}}},
        {"social media drawer, the website",
         [&] { drawer(BusinessDrawer::SocialMedia, u"website_url"_s, u"www.orbit.example"_s); },
         {{u"website_url"_s, u"https://www.orbit.example"_s}}},
    };
    for (const Row &row : rows) {
        // Adds the form's name to a failure below, since the checks are the same lines for each
        // row.
        SCOPED_TRACE(row.form);
        row.touchAndSave();
        // The list holds the requests of the earlier rows too; the last one is the save just made.
        const auto puts = backend.requestsTo("PUT", u"/business/5/"_s);
        ASSERT_FALSE(puts.isEmpty());
        EXPECT_TRUE(sentPartKeepsStored(puts.last(), account, row.touched, storedAt));
    }
}

// The profile with long texts and each of its edit drawers, at the desktop
// size: every label and action reads whole.
TEST_F(BusinessWindowTest, ProfilePagesReadWhole)
{
    // The texts are made long on purpose: a name that needs more than two lines in its column and
    // addresses wider than their fields.
    QJsonObject row = businessPagesAccount(7, u"procurement.department.head@a-very-long-company-domain.example"_s, u"Active"_s);
    row.insert(u"business_name"_s, u"Norvale Trading, Logistics and Distribution Private Limited"_s);
    row.insert(u"website_url"_s, u"https://www.norvale-trading-logistics-distribution.example/about-us"_s);
    row.insert(u"linkedin_url"_s, u"https://www.linkedin.com/company/norvale-trading-logistics-distribution"_s);
    backend.answer("GET", u"/business/7/"_s, Answer::json(row));
    AppLookScope look(*window, QSize(1280, 720));
    auto *page = show(new BusinessProfileScreenDesktop(7));
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"profile"_s; }));
    shot(u"business_profile_look"_s);
    // The parts found unreadable are joined into one text and compared with an empty one, so a
    // failure prints which parts they are.
    EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << "profile";
    // The profile card's name: at most two lines, the second cut with "…".
    auto *name = page->findChild<ElidedLabel *>(u"businessProfileName"_s);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isCut()) << "three lines' worth in the 280 column";
    // One line break means two lines. The ellipsis at the very end shows that the second line was
    // cut, not the first.
    EXPECT_EQ(name->shownText().count(u'\n'), 1);
    EXPECT_TRUE(name->shownText().endsWith(u"…"_s));
    delete page;

    const Business account = Business::fromJson(StoredRecord::fromAnswer(row));
    const QList<std::pair<BusinessDrawer, QString>> drawers{{BusinessDrawer::Details, u"business_details_look"_s},
                                                            {BusinessDrawer::ContactPerson, u"business_contact_look"_s},
                                                            {BusinessDrawer::SocialMedia, u"business_social_look"_s}};
    // The whole window is searched for unreadable parts, so each drawer is deleted before the next
    // one opens; otherwise one drawer's fault would be reported under another's name.
    for (const auto &[kind, name] : drawers) {
        auto *form = show(new BusinessEditForm(kind, account, [] {}));
        shot(name);
        EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << name.toStdString();
        delete form;
    }
}

TEST_F(BusinessWindowTest, DesktopAndSmallListsReadWholeWithRowsAndAfterAFailedLoad)
{
    backend.answer("GET", u"/lists/"_s, Answer::json(businessPagesListsPage(15)));
    BusinessController &controller = BusinessController::findOrPut();
    // Takes the picture first, so that there is one to look at even if the check after it fails.
    const auto readsWhole = [&](const QString &name) {
        shot(name);
        EXPECT_EQ(unreadableParts(*window).join(u"; "_s), QString()) << name.toStdString();
    };
    {
        // The block ends the life of this `look` and of the desktop page before the small size is
        // set up with its own.
        AppLookScope look(*window, QSize(1280, 720));
        auto *page = show(new BusinessScreenDesktop);
        ASSERT_TRUE(waitUntil([&] { return controller.businessList.size() == 20 && !controller.isLoading(); }));
        readsWhole(u"read_business_desktop"_s);
        page->selectTab(BusinessScreenDesktop::BusinessLists);
        BusinessListController &lists = BusinessListController::findOrPut();
        ASSERT_TRUE(waitUntil([&] { return lists.businessLists.size() == 15 && !lists.isLoading(); }));
        readsWhole(u"read_business_lists_desktop"_s);
        page->selectTab(BusinessScreenDesktop::AllBusiness);
        // The rows are already loaded when the refresh fails, so the page moves from its table to
        // the error panel in the same look.
        backend.answer("GET", u"/business/"_s, Answer::detail(500, u"down"_s));
        ASSERT_TRUE(clickShownRefresh(page));
        ASSERT_TRUE(waitUntil([&] { return !controller.isLoading() && page->shownState() == u"error"_s; }));
        readsWhole(u"read_business_desktop_failed"_s);
        delete page;
    }
    // The 500 is still the answer for this path, so the paging is put back before the small screen
    // opens.
    servePages();
    AppLookScope look(*window, QSize(400, 760));
    show(new BusinessScreen);
    // The controller outlives the desktop page and still holds its failed load. The refresh makes
    // sure that the small screen gets rows whatever it asks for when it opens.
    runTask(controller.refreshBusiness());
    ASSERT_TRUE(waitUntil([&] { return controller.businessList.size() == 20 && !controller.isLoading(); }));
    readsWhole(u"read_business_small"_s);
}

// A reader part way down either table keeps the place when the page is
// refreshed and the answer has one record more.
TEST_F(BusinessWindowTest, DesktopTablesKeepTheReadersPlaceAcrossARefresh)
{
    int lists = 15;
    // The handler holds `lists` by reference, so raising the number changes the next answer
    // without setting a new one.
    backend.handle("GET", u"/lists/"_s, [&](const loopback::RecordedRequest &) {
        return Answer::json(businessPagesListsPage(lists));
    });
    // The window is low so that both tables are longer than their view and have a place to lose.
    window->resize(1280, 560);
    auto *page = show(new BusinessScreenDesktop);
    BusinessController &controller = BusinessController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return controller.businessList.size() == 20 && !controller.isLoading(); }));
    // Waits for both controllers, since the same step serves either tab, and for the table to be
    // back on screen before the place is measured.
    const auto refreshed = [&] {
        ASSERT_TRUE(clickShownRefresh(page));
        waitUntil([&] {
            return !controller.isLoading() && !BusinessListController::findOrPut().isLoading()
                   && page->shownState() == u"table"_s;
        });
    };
    // The total goes from 45 to 46 while the first page still brings ids 1 to 20, so the rows are
    // the same and only the number around them changes.
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                ++accounts;
                                refreshed();
                            }}));
    page->selectTab(BusinessScreenDesktop::BusinessLists);
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"table"_s && !BusinessListController::findOrPut().isLoading(); }));
    // Here the answer itself grows, from 15 lists to 16, with the new one at the end.
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                ++lists;
                                refreshed();
                            }}));
}

// Both profiles keep the reader's place across a reload that brings the
// account with a new city.
TEST_F(BusinessWindowTest, ProfilesKeepTheReadersPlaceAcrossAChangedReload)
{
    // Raised before each answer, so the first record says "City 1", the next "City 2". A reload is
    // then told from the one before it by the label on screen.
    int version = 0;
    const auto serveChanged = [&] {
        QJsonObject moved = businessPagesAccount(7, u"p7@example.com"_s, u"Active"_s);
        moved.insert(u"city"_s, u"City %1"_s.arg(++version));
        backend.answer("GET", u"/business/7/"_s, Answer::json(moved));
    };
    // The label shows that this version has arrived and the flag that the load is over. Waiting
    // for the flag alone could end before the request had begun.
    const auto loaded = [&] {
        waitUntil([&] { return !test_support::labelsShowing(window.get(), u"City %1"_s.arg(version)).isEmpty()
                               && !BusinessController::findOrPut().isProfileLoading(); });
    };
    window->resize(1280, 380);
    serveChanged();
    auto *page = show(new BusinessProfileScreenDesktop(7));
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"profile"_s; }));
    // The order inside the reload matters: the new record is served first, then asked for, then
    // waited for.
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                serveChanged();
                                page->reload();
                                loaded();
                            }}))
        << "the desktop profile";
    delete page;

    window->resize(390, 420);
    registerBuiltinAssociatedSources();
    auto *small = show(new AssociatedDetailScreen({{u"id"_s, 7}, {u"source"_s, u"Business"_s}}, u"/business-profile"_s));
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitUntil([&] { return small->state() == u"profile"_s && small->profileArea(); }));
    // This screen is reloaded through the shared controller that it follows, in place of a reload
    // call of its own.
    EXPECT_TRUE(keepsPlace({.page = small, .reload = [&] {
                                serveChanged();
                                BusinessController::findOrPut().fetchBusinessById(7);
                                loaded();
                            }}))
        << "the small profile";
}

// The add and edit forms keep what is typed at their foot while they
// refill: countries arrive, a country is detected, a refused save shows its
// messages.
TEST_F(BusinessWindowTest, FormsKeepTheReadersPlaceWhileTheyRefill)
{
    CountryController &countries = businessCountryController();
    window->resize(1280, 420);
    auto *desktop = show(new AddBusinessScreenDesktop);
    QCoreApplication::processEvents();
    QLineEdit *twitter = desktop->field(u"X (Twitter) URL"_s);
    ASSERT_TRUE(twitter);
    // Atlantis is on no real list of countries, so finding it in the picker proves that the list
    // assigned here has reached the form. Only then does it make sense to look at the place.
    EXPECT_TRUE(keepsPlace({.page = desktop, .field = twitter, .typed = u"x.com/orbit"_s,
                            .reload = [&] { countries.countries.assignAll({u"India"_s, u"Atlantis"_s}); }, .at = 1,
                            .landed = [&] { return desktop->picker(u"Country"_s)->items().contains(u"Atlantis"_s); }}))
        << "countries arriving on the desktop form";
    // The required fields are still blank, so the save is refused and the messages appear above
    // the field being typed in, pushing the rows down.
    EXPECT_TRUE(keepsPlace({.page = desktop, .field = twitter, .typed = u"/x"_s,
                            .reload = [&] { runTask(desktop->save()); }, .at = 1}))
        << "a refused save on the desktop form";
    delete desktop;

    window->resize(390, 600);
    auto *small = show(new AddBusinessScreen);
    QCoreApplication::processEvents();
    QLineEdit *smallTwitter = small->field(u"X (Twitter) URL"_s);
    ASSERT_TRUE(smallTwitter);
    EXPECT_TRUE(keepsPlace({.page = small, .field = smallTwitter, .typed = u"x.com/orbit"_s,
                            .reload = [&] { runTask(small->save()); }, .at = 1}))
        << "a refused save on the small form";
    EXPECT_TRUE(keepsPlace({.page = small, .field = smallTwitter, .typed = u"/x"_s,
                            .reload = [&] {
                                // Detection is played by setting the country and its code on the
                                // controller, the two values that the form shows.
                                BusinessController::findOrPut().chosenCountry.set(u"Germany"_s);
                                BusinessController::findOrPut().phoneDialCode.set(u"49"_s);
                            },
                            .at = 1}))
        << "a country detected on the small form";
    delete small;

    const Business account =
        Business::fromJson(StoredRecord::fromAnswer(businessPagesAccount(7, u"p7@example.com"_s, u"Active"_s)));
    // A low window again, so that the zip code field lies below the fold of the details drawer.
    window->resize(480, 360);
    auto *details = show(new BusinessEditForm(BusinessDrawer::Details, account, [] {}));
    QCoreApplication::processEvents();
    QWidget *zip = details->field(u"zip_code"_s)->editor();
    // Chile was not in the list assigned earlier, so its arrival in the picker marks this refill
    // and not the previous one.
    EXPECT_TRUE(keepsPlace({.page = details, .field = zip, .typed = u"411"_s,
                            .reload = [&] { countries.countries.assignAll({u"India"_s, u"Atlantis"_s, u"Chile"_s}); },
                            .at = 1,
                            .landed = [&] {
                                auto *picker = details->findChild<DrawerPickerField<QString> *>(u"businessCountryPicker"_s);
                                return picker && picker->items().contains(u"Chile"_s);
                            }}))
        << "countries arriving in the details drawer";
    EXPECT_TRUE(keepsPlace({.page = details, .field = zip, .typed = u"01"_s, .reload = [&] {
                                // Emptying the required name makes the drawer refuse the save, so
                                // it stays open and shows its message while the reader is at the
                                // zip code.
                                details->field(u"business_name"_s)->setText(QString());
                                details->save();
                            }, .at = 1}))
        << "a refused save in the details drawer";
}
