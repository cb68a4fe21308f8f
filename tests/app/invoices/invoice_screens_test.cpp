// The invoice pages as a user sees them: the list with its figures, tabs and
// cards, the wizard's steps and success page, and the whole road through
// the routes against the sample backend.

#include "tests/app/invoices/invoices_fixture.h"

#include "app/core/app_pages.h"
#include "app/core/env_settings.h"
#include "app/core/route_bindings.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/invoices/add_invoice_screen.h"
#include "app/invoices/invoice_client_sheet.h"
#include "app/invoices/invoice_detail_screen.h"
#include "app/invoices/invoice_wizard_steps.h"
#include "app/invoices/invoices_feature.h"
#include "app/invoices/invoices_screen.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "tests/support/test_clock.h"
#include "tests/support/swipe.h"
#include <QApplication>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"
#include "tests/support/app_look.h"
#include "tests/support/qt_printers.h"
#include "tests/support/keeps_place.h"
#include "tests/support/readable_page.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "tests/support/app_routes.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace {

// Most tests here set canned replies, show a real page, wait until its controller has loaded and
// compare the widgets' texts; the last one runs the pages through a router against a listening
// sample server. The list page and the tests share the InvoiceController, and the wizard shares
// the AddInvoiceController, which open() puts into the locator before the screen is built. Replies
// must be in place before the load that reads them, and a tab change does its work only once the
// slide has settled. This helper passes each picture on to the three-argument saveShot under the
// invoices folder.
void saveShot(QWidget *widget, const QString &name) { saveShot(*widget, QStringLiteral("invoices"), name); }

TEST(InvoiceBadges, DaysCountCalendarDays)
{
    // The day is handed to badgeText, so these cases need neither a fixture nor a clock.
    const QDate today(2026, 12, 15);
    struct Case {
        const char *status;
        std::optional<QDate> due;
        const char *text;
    };
    // The date decides the text for a pending or overdue invoice. Overdue without a date falls
    // back to the bare word, paid ignores its date, and a status that is not recognised reads as
    // Unknown even though it has one.
    const QList<Case> cases = {
        {"Pending", QDate(2026, 12, 14), "• 1d overdue"},
        {"Pending", today, "• Due today"},
        {"Pending", QDate(2026, 12, 18), "• Due in 3d"},
        {"Overdue", QDate(2026, 12, 5), "• 10d overdue"},
        {"Overdue", std::nullopt, "• Overdue"},
        {"Paid", QDate(2026, 1, 1), "• Paid"},
        {"cancelled", QDate(2026, 1, 1), "• Unknown"},
    };
    for (const Case &c : cases) {
        InvoiceModel invoice;
        invoice.status = invoice_status::fromApi(QString::fromLatin1(c.status));
        invoice.dueDate = c.due;
        EXPECT_EQ(invoice_list::badgeText(invoice, today), QString::fromUtf8(c.text)) << c.status;
    }
    // Across the change to summer time the count is still in calendar days.
    InvoiceModel spring;
    spring.status = InvoiceStatus::pending;
    // In much of Europe the clocks go forward on 29 March 2026, so the two midnights lie only 47
    // hours apart. Dividing hours by 24 and dropping the rest would give 1 day; counting dates
    // gives 2.
    spring.dueDate = QDate(2026, 3, 30);
    EXPECT_EQ(invoice_list::badgeText(spring, QDate(2026, 3, 28)), QStringLiteral("• Due in 2d"));
    EXPECT_EQ(invoice_list::dueText(QDate(2026, 3, 5)), QStringLiteral("Due 05 Mar 2026"));
}

class InvoiceScreensTest : public InvoicesTest
{
};

TEST_F(InvoiceScreensTest, TheListShowsFiguresCardsAndEachTabsEmptyText)
{
    // The figure 1234.5 is expected as "$1234.50", with two decimals and no thousands separator.
    backend.answer("GET", QStringLiteral("/invoices/stats/"), loopback::Answer::json(invoiceStats(1234.5, QStringLiteral("$"))));
    QJsonObject longName = invoiceRow(QStringLiteral("INV-3"), QStringLiteral("Overdue"), QStringLiteral("2026-12-01"), 75);
    longName.insert(QStringLiteral("client_details"),
                    QJsonObject{{QStringLiteral("name"), QStringLiteral("A client with a very long name that never fits on one card line")}});
    backend.answer("GET", QStringLiteral("/invoices/"),
                   loopback::Answer::json(invoicePage({invoiceRow(QStringLiteral("INV-1"), QStringLiteral("Pending"), QStringLiteral("2026-12-18"), 212.4),
                                                       invoiceRow(QStringLiteral("INV-2"), QStringLiteral("Paid"), QStringLiteral("2026-12-01"), 50),
                                                       longName}, 3)));
    auto *screen = show(new InvoicesScreen);
    // The figures and the list come from two requests that may finish in either order, so both are
    // waited for.
    ASSERT_TRUE(waitUntil([&] { return !screen->showsKpiPlaceholder() && screen->tabView(0)->cards().size() == 3; }));
    EXPECT_EQ(screen->kpiValues(), (QStringList{QStringLiteral("TOTAL INVOICES=3"), QStringLiteral("OUTSTANDING=$1234.50"),
                                                QStringLiteral("OVERDUE=$25.00"), QStringLiteral("PAID=$50.00")}));
    const QList<InvoiceCard *> cards = screen->tabView(0)->cards();
    EXPECT_EQ(cards[0]->amountText(), QStringLiteral("$212.40"));
    EXPECT_EQ(cards[0]->badgeText(), QStringLiteral("• Due in 3d"));
    EXPECT_EQ(cards[1]->badgeText(), QStringLiteral("• Paid"));
    // The cut name is worked out for the card's real width, so layout and painting are brought up
    // to date before it is read.
    QCoreApplication::processEvents();
    screen->repaint();
    EXPECT_TRUE(cards[2]->clientText().endsWith(QStringLiteral("…")));
    saveShot(screen, QStringLiteral("list.png"));

    // The first tab has its rows already. The empty page registered now is what the other three
    // tabs receive when they are first opened.
    backend.answer("GET", QStringLiteral("/invoices/"), loopback::Answer::json(invoicePage({})));
    for (int tab = 1; tab < 4; ++tab) {
        screen->tabBar()->pill(tab)->click();
        ASSERT_TRUE(waitUntil([&] { return screen->tabView(tab)->showsEmptyText(); }));
        EXPECT_EQ(InvoicesTabView::emptyText(tab), (QStringList{"", "No upcoming invoices", "No overdue invoices", "No paid invoices"})[tab]);
    }
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(controller().currentTab.value(), 3);

    // Typing searches the shown tab at once; a tab change clears the field.
    QTest::keyClicks(screen->searchBar()->lineEdit(), QStringLiteral("as"));
    // Two keys are typed, and a request for "a" alone may go out first; looking at the last
    // query's ending accepts that and still demands the full text.
    ASSERT_TRUE(waitUntil([&] { return queriesTo(QStringLiteral("/invoices/")).last().endsWith(QStringLiteral("&search=as")); }));
    screen->tabBar()->pill(0)->click();
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(screen->searchBar()->lineEdit()->text(), QString());
    // The query is read only after the first tab has loaded again, so the last recorded request is
    // the one made after the search was cleared.
    ASSERT_TRUE(waitUntil([&] { return !controller().tabLoading[0].value(); }));
    EXPECT_FALSE(queriesTo(QStringLiteral("/invoices/")).last().contains(QStringLiteral("search")));
}

// A search or a pull-down keeps the cards of unchanged invoices, the list's
// scroll position and the search field's focus; a changed invoice's card is
// brought up to date.
TEST_F(InvoiceScreensTest, AReloadKeepsUnchangedCardsAndShowsAChangedInvoice)
{
    QJsonArray rows;
    for (int i = 0; i < 15; ++i)
        rows.append(invoiceRow(QStringLiteral("INV-%1").arg(i)));
    backend.answer("GET", QStringLiteral("/invoices/"), loopback::Answer::json(invoicePage(rows)));
    auto *screen = show(new InvoicesScreen);
    InvoicesTabView *all = screen->tabView(0);
    ASSERT_TRUE(waitUntil([&] { return all->cards().size() == 15; }));
    // A QPointer turns null when its card is deleted, so the comparison at the end cannot be
    // fooled by a new card that happens to get the old address.
    const QPointer<InvoiceCard> second = all->cards().at(1);
    EXPECT_EQ(all->cards().at(0)->badgeText(), QStringLiteral("• Due in 5d"));

    // The search's answer: the last invoice has been paid meanwhile.
    rows[14] = invoiceRow(QStringLiteral("INV-14"), QStringLiteral("Paid"));
    backend.answer("GET", QStringLiteral("/invoices/"), loopback::Answer::json(invoicePage(rows)));
    // Types into the field and runs the reload in between; the reload has to wait for the list to
    // finish, or the place would be compared before any card was refilled.
    EXPECT_TRUE(keepsPlace({.field = screen->searchBar()->lineEdit(),
                            .typed = QStringLiteral("a"),
                            .reload = [&] {
                                waitUntil([&] { return queriesTo(QStringLiteral("/invoices/")).last().endsWith(QStringLiteral("&search=a"))
                                                       && !controller().tabLoading[0].value(); });
                            }}));

    rows[0] = invoiceRow(QStringLiteral("INV-0"), QStringLiteral("Paid"));
    backend.answer("GET", QStringLiteral("/invoices/"), loopback::Answer::json(invoicePage(rows)));
    // Runs the list's own fetch directly, in place of a pull-down. This time row 0 differs and row
    // 1 does not, so one card has to change beside one that must stay the same object.
    runTask(controller()._fetchTabList(0));
    ASSERT_EQ(all->cards().size(), 15);
    EXPECT_EQ(all->cards().at(0)->badgeText(), QStringLiteral("• Paid")) << "the paid invoice says so";
    EXPECT_EQ(all->cards().at(1), second.data()) << "an unchanged invoice keeps its card";
}

// A sideways swipe ends on the next tab as a tap does: the tab bar follows
// and that tab's list loads; a tap moves the views too.
TEST_F(InvoiceScreensTest, ASwipeChangesTheTabAsATapDoes)
{
    backend.answer("GET", QStringLiteral("/invoices/stats/"), loopback::Answer::json(invoiceStats(0, QStringLiteral("$"))));
    backend.answer("GET", QStringLiteral("/invoices/"), loopback::Answer::json(invoicePage({})));
    auto *screen = show(new InvoicesScreen);
    auto *views = screen->findChild<SwipeTabView *>(QStringLiteral("invoiceTabViews"));
    ASSERT_TRUE(views);
    // The first tab's load has to be over before the swipe, so that the load seen afterwards
    // belongs to the second tab.
    ASSERT_TRUE(waitUntil([&] { return screen->tabView(0)->showsEmptyText(); }));
    swipeToNext(views->currentView());
    EXPECT_EQ(views->currentIndex(), 1);
    EXPECT_EQ(controller().currentTab.value(), 1);
    // No tap took place, so the empty text on this tab shows that the swipe alone started its
    // load.
    ASSERT_TRUE(waitUntil([&] { return screen->tabView(1)->showsEmptyText(); })) << "the swiped-to tab loads";
    ASSERT_TRUE(settleAnimations());

    // The tab's work waits for the slide to rest: the search clears then.
    QTest::keyClicks(screen->searchBar()->lineEdit(), QStringLiteral("as"));
    screen->tabBar()->pill(3)->click();
    // The tap has only begun the slide from tab 1 to tab 3. The search text must still be there at
    // this point and be cleared once the slide has come to rest.
    EXPECT_TRUE(views->isSettling());
    EXPECT_EQ(controller().searchQuery.value(), QStringLiteral("as")) << "nothing happens while the slide runs";
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(views->currentIndex(), 3);
    EXPECT_EQ(controller().currentTab.value(), 3);
    EXPECT_EQ(controller().searchQuery.value(), QString());
    EXPECT_EQ(screen->searchBar()->lineEdit()->text(), QString());
}

TEST_F(InvoiceScreensTest, TheFiguresGiveWayAsTheListScrollsAndComeBackOnTheWayUp)
{
    QJsonArray rows;
    // Fifteen cards make the list much taller than its view; a short list would have no scroll
    // range to test with.
    for (int i = 0; i < 15; ++i)
        rows.append(invoiceRow(QStringLiteral("INV-%1").arg(i)));
    backend.answer("GET", QStringLiteral("/invoices/"), loopback::Answer::json(invoicePage(rows, 15)));
    auto *screen = show(new InvoicesScreen);
    ASSERT_TRUE(waitUntil([&] { return !screen->showsKpiPlaceholder() && screen->tabView(0)->cards().size() == 15; }));
    TestClock::flush();
    // The full height is measured, not written down, so the checks below hold for whatever the
    // figures and the search take up.
    const int full = screen->headerHeight();
    EXPECT_GT(full, 200);
    QScrollBar *bar = screen->tabView(0)->listArea()->verticalScrollBar();
    // The range must be long enough for the next steps, because QScrollBar limits a larger value
    // to its maximum and the header would then stop early.
    ASSERT_GT(bar->maximum(), 300);
    bar->setValue(120);
    TestClock::flush();
    // The header gives way pixel for pixel: 120 scrolled means 120 less height.
    EXPECT_EQ(screen->headerHeight(), full - 120);
    bar->setValue(400);
    TestClock::flush();
    // Past its full height the header stops at 0 and does not go negative.
    EXPECT_EQ(screen->headerHeight(), 0);
    EXPECT_TRUE(screen->tabBar()->isVisible()); // the tabs stay pinned
    saveShot(screen, QStringLiteral("list_scrolled.png"));
    // Starts from the bar's present value and not from 400, since the bar may have stopped at a
    // lower maximum. The 50 pixels upward return as 50 pixels of header, although the list is
    // still far from its top.
    bar->setValue(bar->value() - 50); // up a little: the search comes back first
    TestClock::flush();
    EXPECT_EQ(screen->headerHeight(), 50);
    bar->setValue(0);
    TestClock::flush();
    EXPECT_EQ(screen->headerHeight(), full);
}

// A failed first page and failed figures say so with Retry in their own
// places, never as "No invoices found" or as zero figures; a failed next
// page keeps the rows and tells it in the list's footer.
TEST_F(InvoiceScreensTest, AFailedLoadShowsItsFailureWithRetryInTheTabAndTheFigures)
{
    backend.answer("GET", QStringLiteral("/invoices/"), loopback::Answer::raw("<html>down</html>", "text/html", 502));
    backend.answer("GET", QStringLiteral("/invoices/stats/"), loopback::Answer::raw("<html>down</html>", "text/html", 502));
    auto *screen = show(new InvoicesScreen);
    // The two failures arrive separately, so the test waits until the tab shows its own and the
    // figures have left their placeholder.
    ASSERT_TRUE(waitUntil([&] { return screen->tabView(0)->showsFailure() && !screen->showsKpiPlaceholder(); }));
    // Both loads failed but only the list's failure is told in a toast; the figures report theirs
    // in place.
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Failed to load invoices. Please try again.")});
    EXPECT_FALSE(screen->tabView(0)->showsEmptyText());
    EXPECT_TRUE(screen->kpiValues().isEmpty());
    QStringList titles;
    // findChildren also returns hidden panels, so only those visible within the screen are
    // collected.
    for (const DtSectionFailure *panel : screen->findChildren<DtSectionFailure *>())
        if (panel->isVisibleTo(screen))
            titles.append(panel->title());
    // Sorted because the order of findChildren follows the widget tree, which is of no interest
    // here.
    titles.sort();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Could not load invoices"), QStringLiteral("Could not load the invoice figures")}));

    // Retry: full pages of rows, then a next page that fails.
    QJsonArray rows;
    // Twenty rows out of a stated total of 60 leave a further page to ask for, which loadMore
    // needs.
    for (int i = 0; i < 20; ++i)
        rows.append(invoiceRow(QStringLiteral("INV-%1").arg(i)));
    backend.answer("GET", QStringLiteral("/invoices/"), loopback::Answer::json(invoicePage(rows, 60)));
    backend.answer("GET", QStringLiteral("/invoices/stats/"), loopback::Answer::json(QJsonObject{{QStringLiteral("total_count"), 60}}));
    // Retries both visible panels, one for the list and one for the figures. The replies were
    // exchanged just before, so these requests get the good ones.
    for (DtSectionFailure *panel : screen->findChildren<DtSectionFailure *>())
        if (panel->isVisibleTo(screen))
            panel->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return screen->tabView(0)->cards().size() == 20 && !screen->kpiValues().isEmpty(); }));
    // From here on the list fails again, but now for a next page and with rows already on show.
    backend.answer("GET", QStringLiteral("/invoices/"), loopback::Answer::detail(500, QStringLiteral("boom")));
    InvoiceController &c = platform::Locator::instance().find<InvoiceController>();
    runTask(c.loadMore(0));
    // The controller records the failure, while the tab keeps its 20 cards and does not switch to
    // the full failure panel. The footer learns of it through the refresher's load state.
    EXPECT_TRUE(c.tabFailure[0]().has_value());
    EXPECT_EQ(screen->tabView(0)->cards().size(), 20) << "the rows shown stay";
    EXPECT_FALSE(screen->tabView(0)->showsFailure());
    EXPECT_EQ(screen->tabView(0)->refresher()->state()->loadState(), RefreshController::LoadState::Failed);
}

// Prepares the three reads the wizard makes on opening: the proposed number, the currencies and
// the products. A test that wants another reply must register it before calling open().
class InvoiceWizardScreenTest : public InvoicesTest
{
protected:
    void SetUp() override
    {
        InvoicesTest::SetUp();
        backend.answer("GET", QStringLiteral("/invoices/generate-invoice-id/"),
                       loopback::Answer::json(QJsonObject{{QStringLiteral("invoice_id"), QStringLiteral("INV-1031")}}));
        // The currencies come as a bare array, while the products below sit under "results". INR
        // is first in the list and is the one the details step shows.
        backend.answer("GET", QStringLiteral("/currency/"),
                       loopback::Answer::json(QJsonArray{QJsonObject{{"id", 1}, {"code", "INR"}, {"name", "Indian Rupee"}, {"symbol", "₹"}},
                                                         QJsonObject{{"id", 2}, {"code", "USD"}, {"name", "US Dollar"}, {"symbol", "$"}}}));
        // One price is a string and the other a number; both forms have to be read as amounts.
        backend.answer("GET", QStringLiteral("/products/"),
                       loopback::Answer::json(QJsonObject{{"results", QJsonArray{QJsonObject{{"id", 1}, {"name", "Website design"}, {"price", "1500.00"}},
                                                                                 QJsonObject{{"id", 2}, {"name", "SEO audit"}, {"price", 450}}}}}));
    }

    // Opens the wizard for a client kind and returns once its first reads are over. The screen's
    // constructor takes no kind, so the kind travels through the controller, which must be in the
    // locator before the screen is made.
    AddInvoiceScreen *open(const QString &type)
    {
        platform::Locator::instance().findOrPut<AddInvoiceController>(
            [type] { return std::make_unique<AddInvoiceController>(QVariantMap{{QStringLiteral("clientType"), type}}); });
        auto *screen = show(new AddInvoiceScreen);
        // An EXPECT, because a fatal assertion returns without a value and so cannot stand in a
        // function that returns a pointer.
        EXPECT_TRUE(waitUntil([] { return addInvoiceController().initialDataLoaded.value(); }));
        return screen;
    }
};

// A refused read of the proposed number never leaves an empty number field
// as if none were proposed: the failure stands where the number does, with
// Retry, which reads it again and fills the field.
TEST_F(InvoiceWizardScreenTest, AFailedNumberReadShowsTheFailureWithRetry)
{
    // Replaces the reply of SetUp before open() reads it. The wait in open() still ends, since a
    // refused number does not keep the first load from counting as finished.
    backend.answer("GET", QStringLiteral("/invoices/generate-invoice-id/"),
                   loopback::Answer::detail(500, QStringLiteral("numbers down")));
    AddInvoiceScreen *screen = open(QStringLiteral("contact"));
    AddInvoiceController &c = addInvoiceController();
    ASSERT_TRUE(c.invoiceNumberFailure());
    EXPECT_TRUE(c.invoiceNumberController.value().isEmpty());
    auto *details = qobject_cast<InvoiceDetailsStep *>(screen->stepView(0));
    ASSERT_NE(details, nullptr);
    DtSectionFailure *panel = details->invoiceNumberFailure();
    ASSERT_TRUE(panel->isVisibleTo(screen));
    EXPECT_EQ(panel->title(), QStringLiteral("Could not load invoice number"));
    // The reason is the detail text from the backend's reply, while the title is the wizard's own.
    EXPECT_EQ(panel->reason(), QStringLiteral("numbers down"));
    // Field and panel share one place, so exactly one of them is visible: the panel now, the field
    // after a good retry.
    EXPECT_FALSE(details->invoiceNumberField()->isVisibleTo(screen));
    saveShot(screen, QStringLiteral("wizard_number_failure.png"));

    backend.answer("GET", QStringLiteral("/invoices/generate-invoice-id/"),
                   loopback::Answer::json(QJsonObject{{QStringLiteral("invoice_id"), QStringLiteral("INV-1032")}}));
    // Only the number is read again here; the screen stays open and its controller is the same
    // one, whose failure has to be gone at the end.
    panel->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !panel->isVisibleTo(screen); }));
    EXPECT_TRUE(details->invoiceNumberField()->isVisibleTo(screen));
    EXPECT_EQ(details->invoiceNumberField()->text(), QStringLiteral("INV-1032"));
    EXPECT_FALSE(c.invoiceNumberFailure());
}

TEST_F(InvoiceWizardScreenTest, StepsButtonsIndicatorAndEditLinks)
{
    AddInvoiceScreen *screen = open(QStringLiteral("deal"));
    AddInvoiceController &c = addInvoiceController();
    auto *details = qobject_cast<InvoiceDetailsStep *>(screen->stepView(0));
    ASSERT_NE(details, nullptr);
    // The placeholder names the client kind given to open(), and so does the refusal further down.
    EXPECT_EQ(details->billToText(), QStringLiteral("Select Deal"));
    EXPECT_EQ(details->invoiceNumberField()->text(), QStringLiteral("INV-1031"));
    EXPECT_EQ(details->currencyText(), QStringLiteral("INR — Indian Rupee (₹)"));
    // The invoice date starts as the fixture's day, 15 December 2026, and the due date as the day
    // after.
    EXPECT_EQ(details->invoiceDateText(), QStringLiteral("12/15/2026"));
    EXPECT_EQ(details->dueDateText(), QStringLiteral("12/16/2026"));
    EXPECT_FALSE(screen->backButton()->isVisibleTo(screen));
    EXPECT_EQ(screen->primaryButton()->title(), QStringLiteral("Next"));
    // With no client chosen the button must not move on: the step stays 0 and a toast says what is
    // missing.
    screen->primaryButton()->click();
    EXPECT_EQ(screen->currentStep(), 0);
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Please select a Deal to bill to")});

    c.selectEntity(12, QStringLiteral("Ana de Mello"), std::nullopt);
    EXPECT_EQ(details->billToText(), QStringLiteral("Ana de Mello"));
    details->clearClientButton()->click();
    EXPECT_EQ(details->billToText(), QStringLiteral("Select Deal"));
    // A name longer than the box keeps to one line, cut, and the page keeps its width.
    const QString longName = QStringLiteral("Northwind Logistics and Freight Forwarding International Holdings Ltd");
    // Taken before the long name is set, to show that the name is cut and does not push the page
    // wider.
    const int pageWidth = screen->width();
    c.selectEntity(12, longName, std::nullopt);
    QCoreApplication::processEvents();
    auto *billTo = details->findChild<ElidedLabel *>(QStringLiteral("billToName"));
    ASSERT_TRUE(billTo);
    EXPECT_EQ(details->billToText(), longName);
    EXPECT_TRUE(billTo->isCut());
    EXPECT_EQ(billTo->toolTip(), longName);
    EXPECT_EQ(screen->width(), pageWidth);
    // The short name goes back in, because the review further down expects it and the initials
    // made from it.
    c.selectEntity(12, QStringLiteral("Ana de Mello"), std::nullopt);
    saveShot(screen, QStringLiteral("wizard_step1.png"));
    screen->primaryButton()->click();
    ASSERT_EQ(screen->currentStep(), 1);
    EXPECT_TRUE(screen->backButton()->isVisibleTo(screen));
    auto *lines = qobject_cast<LineItemsStep *>(screen->stepView(1));
    EXPECT_TRUE(lines->showsEmptyCard());
    saveShot(screen, QStringLiteral("wizard_step2_empty.png"));

    c.updateSelectedProducts(c.catalogProducts.values());
    ASSERT_EQ(lines->cards().size(), 2);
    // The card is looked up by its product's id, so the sums below belong to the 1500.00 product
    // whatever order the cards stand in.
    AddedProductCard *first = lines->cards().value(0);
    for (AddedProductCard *card : lines->cards())
        if (card->line()->product.id == 1)
            first = card;
    QLineEdit *tax = first->field(QStringLiteral("tax"));
    // With the old value selected, the first key replaces it. The typed 150 is above the limit and
    // becomes 100, and the cursor has to end behind the last digit, at position 3.
    tax->selectAll();
    QTest::keyClicks(tax, QStringLiteral("150"));
    EXPECT_EQ(tax->text(), QStringLiteral("100"));
    EXPECT_EQ(tax->cursorPosition(), 3);
    QLineEdit *price = first->field(QStringLiteral("unitPrice"));
    QTest::keyClicks(price, QStringLiteral(".-")); // a second point and a sign do not go in
    EXPECT_EQ(price->text(), QStringLiteral("1500.00"));
    // One piece at ₹1500.00 with the 100 % tax just entered makes 1500 + 1500 = 3000.
    EXPECT_EQ(first->lineTotalText(), QStringLiteral("₹3000.00"));
    EXPECT_EQ(lines->totalItemsText(), QStringLiteral("2"));
    // The subtotal adds up line totals with their tax: 3000 for the first product and 450 for the
    // untaxed second.
    EXPECT_EQ(lines->subtotalText(), QStringLiteral("₹3450.00"));
    saveShot(screen, QStringLiteral("wizard_step2.png"));

    screen->primaryButton()->click();
    ASSERT_EQ(screen->currentStep(), 2);
    EXPECT_EQ(screen->primaryButton()->title(), QStringLiteral("Finish"));
    auto *review = qobject_cast<ReviewStep *>(screen->stepView(2));
    const QStringList texts = review->shownTexts();
    // Each text has to be a whole label. "AM" comes from the first and last words of "Ana de
    // Mello", and the missing e-mail has a sentence of its own instead of a blank.
    for (const QString &text : {QStringLiteral("AM"), QStringLiteral("Ana de Mello"), QStringLiteral("No email provided"),
                                QStringLiteral("INV-1031"), QStringLiteral("INR"), QStringLiteral("15 Dec 2026"),
                                QStringLiteral("16 Dec 2026"), QStringLiteral("Qty 1 × ₹1500.00"), QStringLiteral("ITEMS (2)")})
        EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " in " << texts.join(u'|').toStdString();
    saveShot(screen, QStringLiteral("wizard_step3.png"));
    // Rendering the cell first makes sure it has been painted before its icon is looked for.
    screen->stepCell(0)->grab();
    EXPECT_TRUE(test_support::findIcon(screen->stepCell(0), QStringLiteral("check"))) << "a done step's check mark";
    // Another client of the same name: the review shows the new client's e-mail.
    c.selectEntity(7, QStringLiteral("Ana de Mello"), QStringLiteral("ana@example.com"));
    // The name is the same as before, so a review that refreshed only when the name changed would
    // still show the old client's missing address.
    EXPECT_TRUE(review->shownTexts().contains(QStringLiteral("ana@example.com")));
    EXPECT_FALSE(review->shownTexts().contains(QStringLiteral("No email provided")));

    // Raises the cell's tap signal directly. From step 2 a tap on an earlier step goes back to it.
    screen->stepCell(1)->tapped(1);
    EXPECT_EQ(screen->currentStep(), 1);
    screen->stepCell(2)->tapped(2); // never forward
    EXPECT_EQ(screen->currentStep(), 1);
    screen->showStep(2);
    // The last edit link returns to the line items and the one before it to the details. showStep
    // puts the review back in between, as each link leaves it.
    review->editLinks().at(2)->click();
    EXPECT_EQ(screen->currentStep(), 1);
    screen->showStep(2);
    review->editLinks().at(1)->click();
    EXPECT_EQ(screen->currentStep(), 0);
}

TEST_F(InvoiceWizardScreenTest, ARefusedCreateStaysAndASuccessfulOneShowsTheSuccessPage)
{
    AddInvoiceScreen *screen = open(QStringLiteral("contact"));
    AddInvoiceController &c = addInvoiceController();
    InvoiceController &list = controller();
    // The list's first load must be finished, or it could be taken for the reload that follows a
    // successful create.
    ASSERT_TRUE(waitUntil([&] { return !list.tabLoading[0].value(); }));
    c.selectEntity(3, QStringLiteral("Asha Rao"), QStringLiteral("asha@example.com"));
    c.updateSelectedProducts({c.catalogProducts.at(1)});
    // Jumps to the review at once; the client and the product it needs were set through the
    // controller above.
    screen->showStep(2);

    backend.answer("POST", QStringLiteral("/invoices/"), loopback::Answer::detail(400, QStringLiteral("bad")));
    runTask(screen->_onSubmit());
    // After a refusal the user stays on the review with the button released, so the same data can
    // be sent again, as the second half of the test does.
    EXPECT_EQ(screen->currentStep(), 2);
    EXPECT_FALSE(screen->isSuccess());
    EXPECT_FALSE(screen->primaryButton()->isLoading());

    QJsonObject created = invoiceRow(QStringLiteral("INV-1031"));
    // The reply leaves the client out, so the created invoice has no name and the sentence below
    // has nothing between its two spaces.
    created.remove(QStringLiteral("client_details"));
    backend.answer("POST", QStringLiteral("/invoices/"), loopback::Answer::json(created, 201));
    // Counted after the refused attempt, so the one extra request below can only come from the
    // successful one.
    const qsizetype listLoads = backend.countOf("GET", QStringLiteral("/invoices/"));
    runTask(screen->_onSubmit());
    ASSERT_TRUE(screen->isSuccess());
    EXPECT_EQ(screen->successSentence(), QStringLiteral("The invoice for  has been processed and is ready."));
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", QStringLiteral("/invoices/")) == listLoads + 1; }));
    ASSERT_EQ(screen->successButtons().size(), 3);
    saveShot(screen, QStringLiteral("wizard_success.png"));
}

// The wizard's steps keep what is typed and where they are scrolled while
// they refill: the details as a client is chosen, the line items as one
// more product is added (read from the foot, where the new card goes).
TEST_F(InvoiceWizardScreenTest, TheStepsKeepTheReadersPlaceWhileTheyRefill)
{
    QJsonArray products;
    for (int id = 1; id <= 7; ++id)
        products.append(QJsonObject{{"id", id}, {"name", QStringLiteral("Product %1").arg(id)}, {"price", 100 * id}});
    backend.answer("GET", QStringLiteral("/products/"), loopback::Answer::json(QJsonObject{{"results", products}}));
    AddInvoiceScreen *screen = open(QStringLiteral("contact"));
    AddInvoiceController &c = addInvoiceController();
    // A window this low makes the steps taller than their view, and without that there would be no
    // scroll position to keep.
    window->resize(390, 520);
    auto *notes = screen->stepView(0)->findChild<QPlainTextEdit *>(QStringLiteral("notes"));
    ASSERT_TRUE(notes);
    EXPECT_TRUE(keepsPlace({.page = screen, .field = notes, .typed = QStringLiteral("Net 30"),
                            .reload = [&] { c.selectEntity(3, QStringLiteral("Asha Rao"), QStringLiteral("asha@example.com")); }}))
        << "a client chosen";
    ASSERT_EQ(c.catalogProducts.size(), 7);
    // Starts with the first five products. The reload later passes the first six, so five cards
    // have to survive while one is added behind them.
    c.updateSelectedProducts(c.catalogProducts.values().mid(0, 5));
    screen->showStep(1);
    ASSERT_TRUE(settleAnimations());
    auto *lines = qobject_cast<LineItemsStep *>(screen->stepView(1));
    ASSERT_TRUE(lines);
    // Types into the last card, the one directly above the place where the new card appears and so
    // the likeliest to be disturbed.
    QWidget *description = lines->cards().last()->findChild<QWidget *>(QStringLiteral("description"));
    ASSERT_TRUE(description);
    EXPECT_TRUE(keepsPlace({.page = screen, .field = description, .typed = QStringLiteral("Rush"),
                            .reload = [&] { c.updateSelectedProducts(c.catalogProducts.values().mid(0, 6)); }, .at = 1}))
        << "a product added";
}

// Every invoice page at the desktop size and on a phone: nothing cut or faint.
TEST_F(InvoiceWizardScreenTest, InvoicePagesReadWhole)
{
    QJsonObject longName = invoiceRow(QStringLiteral("INV-3"), QStringLiteral("Overdue"), QStringLiteral("2026-12-01"), 75);
    longName.insert(QStringLiteral("client_details"),
                    QJsonObject{{QStringLiteral("name"), QStringLiteral("A client with a very long name that never fits on one card line")}});
    backend.answer("GET", QStringLiteral("/invoices/stats/"), loopback::Answer::json(invoiceStats(1234.5, QStringLiteral("$"))));
    backend.answer("GET", QStringLiteral("/invoices/"),
                   loopback::Answer::json(invoicePage({invoiceRow(QStringLiteral("INV-1"), QStringLiteral("Pending"), QStringLiteral("2026-12-18"), 212.4),
                                                       invoiceRow(QStringLiteral("INV-2"), QStringLiteral("Paid"), QStringLiteral("2026-12-01"), 50),
                                                       longName}, 3)));
    QJsonObject detailRow = invoiceRow(QStringLiteral("INV-1"));
    detailRow.insert(QStringLiteral("invoice_products"),
                     QJsonArray{QJsonObject{{"id", 1}, {"product_name", "Design"}, {"quantity", 2.5}, {"unit_price", 10}},
                                QJsonObject{{"id", 2}, {"product_name", "Support"}, {"quantity", 2}, {"unit_price", 0}}});
    QJsonObject created = invoiceRow(QStringLiteral("INV-1031"));
    backend.answer("POST", QStringLiteral("/invoices/"), loopback::Answer::json(created, 201));
    // The wizard with a client and both products chosen, on `step`.
    const auto wizardAt = [this](int step) {
        AddInvoiceScreen *screen = open(QStringLiteral("deal"));
        AddInvoiceController &c = addInvoiceController();
        c.selectEntity(12, QStringLiteral("Ana de Mello"), std::nullopt);
        c.updateSelectedProducts(c.catalogProducts.values());
        screen->showStep(step);
        return screen;
    };
    // Holds functions and not widgets, because every page is built anew for each window size.
    struct Page {
        const char *name;
        std::function<QWidget *()> open;
        std::function<bool(QWidget *)> ready;
        QStringList icons; // drawn by name, not as characters
    };
    // For pages that need no further waiting: the detail has its data from the start, and wizardAt
    // returns after the first load.
    const auto shown = [](QWidget *) { return true; };
    const QList<Page> pages{
        {"list", [this] { return show(new InvoicesScreen); },
         [](QWidget *page) {
             // The cast relies on each ready function being given only the page that its own open
             // function made.
             auto *list = static_cast<InvoicesScreen *>(page);
             return !list->showsKpiPlaceholder() && list->tabView(0)->cards().size() == 3;
         },
         {QStringLiteral("calender"), QStringLiteral("plus")}},
        {"detail", [this, &detailRow] { return show(new InvoiceDetailScreen(InvoiceModel::fromJson(detailRow))); }, shown,
         {QStringLiteral("document"), QStringLiteral("person"), QStringLiteral("calender"), QStringLiteral("mail"),
          QStringLiteral("download"), QStringLiteral("share"), QStringLiteral("delete")}},
        {"wizard_details", [&] { return wizardAt(0); }, shown, {QStringLiteral("close"), QStringLiteral("arrow_down"), QStringLiteral("calender")}},
        {"wizard_items", [&] { return wizardAt(1); }, shown, {QStringLiteral("delete"), QStringLiteral("plus")}},
        {"wizard_review", [&] { return wizardAt(2); }, shown, {}},
        {"wizard_success",
         [&] {
             // The success page cannot be opened directly, so the wizard is taken to the review
             // and submitted against the 201 reply registered above.
             AddInvoiceScreen *screen = wizardAt(2);
             runTask(screen->_onSubmit());
             return screen;
         },
         [](QWidget *page) { return static_cast<AddInvoiceScreen *>(page)->isSuccess(); },
         {QStringLiteral("check"), QStringLiteral("download"), QStringLiteral("mail"), QStringLiteral("share")}},
    };
    // Six pages at two sizes give twelve pictures, told apart by page name and width, such as
    // "list_1280" and "list_400".
    for (const QSize size : {QSize(1280, 720), QSize(400, 760)}) {
        for (const Page &p : pages) {
            const QString name = QStringLiteral("%1_%2").arg(QString::fromLatin1(p.name)).arg(size.width());
            // Set up before the page is opened, so the page is built at this size and look; it
            // lasts until the end of the round, after the page is deleted.
            AppLookScope look(*window, size);
            QWidget *page = p.open();
            ASSERT_TRUE(waitUntil([&] { return p.ready(page); })) << name.toStdString();
            // Sliding or fading parts could be reported as cut or faint, so movement has to end
            // before the page is judged.
            settleAnimations();
            QCoreApplication::processEvents();
            saveShot(*window, QStringLiteral("invoices"), name);
            // The findings are joined and compared with an empty string, so a failure prints what
            // cannot be read and not just a count.
            EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << name.toStdString();
            for (const QString &icon : p.icons)
                EXPECT_NE(test_support::findIcon(page, icon), nullptr) << name.toStdString() << " " << icon.toStdString();
            // The next page is opened in the same window, which must not still hold this one.
            delete page;
        }
    }
}

TEST_F(InvoiceScreensTest, TheClientSheetOffersThreeKinds)
{
    show(new QWidget);
    InvoiceClientSelectionSheet::show(window.get());
    // Lets the sheet finish sliding in before its options are read.
    clock.step(400);
    auto *sheet = window->findChild<InvoiceClientSelectionSheet *>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->options().size(), 3);
    QStringList names;
    for (QAbstractButton *option : sheet->options())
        names.append(option->accessibleName());
    // The order matters beyond the look: the test at the end of the file picks the deal by its
    // index, 2.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Contact"), QStringLiteral("Lead"), QStringLiteral("Deal")}));
    const QStringList icons{QStringLiteral("person"), QStringLiteral("trending_up"), QStringLiteral("handshake")};
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(test_support::findIcon(sheet->options().at(i), icons.at(i)), nullptr) << icons.at(i).toStdString();
    saveShot(window.get(), QStringLiteral("client_sheet.png"));
    sheet->closeButton()->click();
    clock.step(400);
    // Closing has to remove the overlay layer as well as the sheet, since a layer left behind
    // would still lie over the window.
    EXPECT_EQ(platform::OverlayHost::of(window.get())->layerCount(), 0);
}

// ---- the whole road against the sample backend --------------------------------------

class InvoiceSampleRoadTest : public InvoicesTest
{
protected:
    void SetUp() override
    {
        InvoicesTest::SetUp();
        // Leaves the fixture's fixed day for the present one. The test checks counts, statuses and
        // routes and no "due in" texts, so it does not need a known date.
        clock.setCurrentDateTime(QDateTime::currentDateTime());
        // Set before the routes are registered with this data, so whatever the sample stores goes
        // into the temporary directory.
        data.dataDir = dir.path();
        registerAllRoutes(sample, data);
        // The server has to listen before its address is read for the base URL. An ASSERT, because
        // nothing after it makes sense without a server.
        ASSERT_TRUE(sample.listen());
        EnvSettings::setBaseUrl(sample.baseUrl().toString());
        // The token is issued by the sample server itself, so its routes recognise the signed-in
        // user.
        signIn(QString::fromLatin1(sample.tokens().issue(SampleTokens::Kind::Access, 1)));
        InvoicePdfActions::resetPdfFolder();
        paths->temp = dir.path();
        paths->downloads = dir.filePath(QStringLiteral("Downloads"));
        registry.registerPlugin<platform::SharePlugin>(share);
        registry.registerPlugin<platform::PathsPlugin>(paths);
        // Empties the locator before the feature registers its own entries; in the other order the
        // reset would throw those away again.
        platform::Locator::instance().reset();
        registerInvoicesFeature();
        // Comes last, because the pages opened through the routes need the server, the plugins and
        // the feature's registrations. The router that was current before is kept for TearDown.
        router = openWindowRoutes(*window, host, previous);
    }

    void TearDown() override
    {
        InvoicePdfActions::resetPdfFolder();
        // The routes are closed and the earlier router put back while the window still exists;
        // only then does the base clean up.
        closeWindowRoutes(router, previous);
        InvoicesTest::TearDown();
    }

    // Declared first and therefore destroyed last, after the server and the data that work with
    // files inside it.
    QTemporaryDir dir;
    SampleData data;
    SampleServer sample;
    std::shared_ptr<FakeInvoiceShare> share = std::make_shared<FakeInvoiceShare>();
    std::shared_ptr<FakeInvoicePaths> paths = std::make_shared<FakeInvoicePaths>();
    QStackedWidget *host = nullptr;
    std::unique_ptr<platform::Router> router;
    platform::Router *previous = nullptr;
};

TEST_F(InvoiceSampleRoadTest, BrowseOpenDeleteAndCreate)
{
    ASSERT_TRUE(router->toNamed(QStringLiteral("/invoices")));
    auto *list = qobject_cast<InvoicesScreen *>(router->currentPage());
    ASSERT_NE(list, nullptr);
    InvoiceController &c = platform::Locator::instance().find<InvoiceController>();
    ASSERT_TRUE(waitUntil([&] { return !c.tabLoading[0].value() && !c.isStatsLoading.value(); }));
    // The sample holds 30 invoices, of which the first page brings 20. One loadMore adds the other
    // 10, and then nothing more is offered.
    EXPECT_EQ(c.tabTotal[0].value(), 30);
    EXPECT_EQ(c.tabInvoices[0].size(), 20);
    EXPECT_EQ(list->kpiValues().value(0), QStringLiteral("TOTAL INVOICES=30"));
    runTask(c.loadMore(0));
    EXPECT_EQ(c.tabInvoices[0].size(), 30);
    EXPECT_FALSE(c.hasMoreFor(0));
    for (int tab = 1; tab < 4; ++tab) {
        c.onTabChanged(tab);
        ASSERT_TRUE(waitUntil([&] { return !c.tabLoading[tab].value(); }));
        EXPECT_FALSE(c.tabInvoices[tab].isEmpty()) << tab;
    }
    // Tab 2 is the overdue one, and a paid invoice must not appear there whatever its due date.
    for (const InvoiceModel &invoice : c.tabInvoices[2])
        EXPECT_NE(invoice.status, InvoiceStatus::paid);

    c.onTabChanged(0);
    ASSERT_TRUE(waitUntil([&] { return !c.tabLoading[0].value() && !list->tabView(0)->cards().isEmpty(); }));
    // A copy, because the list it comes from is replaced by later loads.
    const InvoiceModel opened = c.tabInvoices[0].at(0);
    QTest::mouseClick(list->tabView(0)->cards().at(0), Qt::LeftButton);
    auto *detail = qobject_cast<InvoiceDetailScreen *>(router->currentPage());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->invoice().invoiceId, opened.invoiceId);
    runTask(detail->_deleteInvoice());
    // A successful delete leads back to the list by itself and reloads it; the total then falls
    // from 30 to 29.
    ASSERT_TRUE(waitUntil([&] { return router->currentRoute() == QStringLiteral("/invoices") && !c.tabLoading[0].value(); }));
    ASSERT_TRUE(waitUntil([&] { return c.tabTotal[0].value() == 29; }));

    ASSERT_TRUE(router->toNamed(QStringLiteral("/add-invoice"), {{QStringLiteral("clientType"), QStringLiteral("lead")}}));
    auto *wizard = qobject_cast<AddInvoiceScreen *>(router->currentPage());
    ASSERT_NE(wizard, nullptr);
    AddInvoiceController &w = platform::Locator::instance().find<AddInvoiceController>();
    ASSERT_TRUE(waitUntil([&] { return w.initialDataLoaded.value(); }));
    EXPECT_EQ(w.clientType, QStringLiteral("lead"));
    // The number comes from the sample server, so the test asks only that there is one.
    EXPECT_FALSE(w.invoiceNumberController.value().isEmpty());
    w.selectEntity(2, QStringLiteral("Lee Park"), QStringLiteral("lee@example.com"));
    w.updateSelectedProducts({w.catalogProducts.at(0), w.catalogProducts.at(1)});
    // Two presses of Next lead from step 0 to step 2. Both are let through because the client and
    // the products were set just before.
    wizard->primaryButton()->click();
    wizard->primaryButton()->click();
    ASSERT_EQ(wizard->currentStep(), 2);
    runTask(wizard->_onSubmit());
    ASSERT_TRUE(wizard->isSuccess());
    // Read from the server's reply and not from the wizard's input, so it shows that both lines
    // were really sent and stored.
    EXPECT_EQ(wizard->createdInvoice()->invoiceProducts.size(), 2);
    EXPECT_FALSE(wizard->createdInvoice()->clientDetails.name.isEmpty()); // the sample's own lead
    // 29 after the delete and one created make 30 again, which shows that the list behind the
    // wizard was reloaded.
    ASSERT_TRUE(waitUntil([&] { return c.tabTotal[0].value() == 30; }));

    // The success page downloads the new invoice's PDF and hands it on.
    wizard->successButtons().at(0)->click();
    // The loading state has to be on as soon as the click returns; otherwise the wait below would
    // end before the download had begun.
    EXPECT_TRUE(wizard->isActionLoading());
    ASSERT_TRUE(waitUntil([&] { return !wizard->isActionLoading(); }));
    ASSERT_EQ(share->shared.size(), 1);
    // The shared file is opened to show that it is this invoice's PDF: it has the PDF header and
    // contains the invoice's number.
    QFile pdf(share->shared[0][0].path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-1.4"));
    EXPECT_TRUE(bytes.contains(wizard->createdInvoice()->invoiceId.toLatin1()));
    EXPECT_EQ(QFileInfo(pdf).dir().absolutePath(), QDir(paths->downloads).absolutePath());

    // The add button asks what is billed; "Deal" opens a wizard for a deal.
    router->back();
    ASSERT_TRUE(waitUntil([&] { return router->currentRoute() == QStringLiteral("/invoices"); }));
    // Uses the list pointer from the beginning: the same list page stayed in place beneath the
    // pages opened over it.
    qobject_cast<QAbstractButton *>(list->addButton())->click();
    InvoiceClientSelectionSheet *sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = window->findChild<InvoiceClientSelectionSheet *>()) != nullptr; }));
    sheet->options().at(2)->click();
    ASSERT_EQ(router->currentRoute(), QStringLiteral("/add-invoice"));
    auto *dealWizard = qobject_cast<AddInvoiceScreen *>(router->currentPage());
    ASSERT_NE(dealWizard, nullptr);
    // The placeholder shows that the kind chosen in the sheet reached the wizard through the
    // route.
    EXPECT_EQ(qobject_cast<InvoiceDetailsStep *>(dealWizard->stepView(0))->billToText(), QStringLiteral("Select Deal"));
    router->back();
    ASSERT_TRUE(waitUntil([&] { return router->currentRoute() == QStringLiteral("/invoices"); }));

    // A second invoice, for a contact.
    ASSERT_TRUE(router->toNamed(QStringLiteral("/add-invoice"), {{QStringLiteral("clientType"), QStringLiteral("contact")}}));
    // Looked up again and not taken from w, which belongs to a wizard that has since been left.
    AddInvoiceController &second = platform::Locator::instance().find<AddInvoiceController>();
    ASSERT_TRUE(waitUntil([&] { return second.initialDataLoaded.value(); }));
    // The address here is an empty string and not a missing value, as it was for the deal in the
    // step test; the invoice has to be created all the same.
    second.selectEntity(1, QStringLiteral("Ann"), QString());
    second.updateSelectedProducts({second.catalogProducts.at(2)});
    auto *again = qobject_cast<AddInvoiceScreen *>(router->currentPage());
    again->showStep(2);
    runTask(again->_onSubmit());
    ASSERT_TRUE(again->isSuccess());
    // The server must keep the number that was proposed and sent, and not give out another one on
    // saving.
    EXPECT_EQ(again->createdInvoice()->invoiceId, second.invoiceNumberController.value());
    // One more than the 30 reached above.
    ASSERT_TRUE(waitUntil([&] { return c.tabTotal[0].value() == 31; }));
}

} // namespace
