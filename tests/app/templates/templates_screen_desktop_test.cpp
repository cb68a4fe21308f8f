// The desktop templates page against the loopback backend: client paging
// over the loaded templates (page-size changes, loading further server
// pages, stopping after a failed one), the search and filters sending the
// table to page 1, the filter drawer and the create page.

#include "tests/app/templates/templates_fixture.h"
#include "tests/support/app_look.h"
#include "tests/support/overlay_clicks.h"
#include "tests/support/keeps_place.h"
#include "tests/support/list_page_states.h"
#include "tests/support/readability.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "tests/support/test_clock.h"

#include "app/auth/access/access_controller.h"
#include "app/core/app_pages.h"
#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/templates/mobile/template_editor_screens.h"
#include "app/templates/templates_feature.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/templates/desktop/create_template_screen_desktop.h"
#include "app/templates/desktop/template_drawers.h"
#include "app/templates/desktop/template_table.h"
#include "app/templates/desktop/templates_screen_desktop.h"
#include "platform/overlay/overlay_host.h"
#include "platform/router/router.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Drives the desktop templates page in a real window while a loopback handler makes up server
// pages of 20 rows from two fields, total and failFromPage. A test sets those fields, opens the
// page, which first waits for the controller's opening load, and then checks screen, table and
// shared controller side by side. The handler reads the fields at each request, so a change
// halfway alters the next answer, but a total meant for the first load must be set before
// openPage(). Paging tests compare request counts with loaded rows; others build the drawer body,
// preview or create page directly.
class TemplatesDesktopTest : public TemplatesTest
{
protected:
    void SetUp() override
    {
        TemplatesTest::SetUp();
        backend.handle("GET", u"/templates/"_s, [this](const RecordedRequest &request) {
            // A request without a page, or with one that is no number, reads as 0 and is lifted to
            // page 1.
            const int page = qMax(1, request.queryValue(u"page"_s).toInt());
            // Zero means no failure; otherwise this server page and those after it answer 500.
            // With 6, pages 1 to 5 still load.
            if (failFromPage && page >= failFromPage)
                return Answer::json(QJsonObject{}, 500);
            const int first = (page - 1) * 20 + 1;
            // At most 20 rows and never fewer than none: with a total of 50, page 3 starts at 41
            // and holds 10, while page 4 starts at 61 and gives -10, which is held at 0.
            const int size = qBound(0, total - first + 1, 20);
            // A full page carries a next link and a short one null. The link's text names no real
            // page; the count beside it holds the total.
            return Answer::json(templatesPage(first, size, total, size == 20 ? u"http://x/?page=n"_s : QString()));
        });
        window = std::make_unique<QWidget>();
        window->resize(1400, 860);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The filter drawer opens as a layer over this window, so the host has to be there before
        // a test shows one.
        platform::OverlayHost::install(window.get());
        platform::Locator::instance().put(std::make_unique<DesktopNavController>());
    }

    void TearDown() override
    {
        // The window owns the page, so it goes first, while what the base tears down still stands.
        // The page pointer dangles from here on.
        window.reset();
        TemplatesTest::TearDown();
    }

    // Opens the screen on a controller that has already loaded server page 1, so requests counted
    // afterwards come from the test's own steps. Adding the page to the layout gives it to the
    // window; the raw pointer is only for looking at it.
    TemplatesScreenDesktop *openPage()
    {
        started();
        page = new TemplatesScreenDesktop;
        window->layout()->addWidget(page);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return page;
    }

    // Needs a registered controller, which started() sees to; the tests here call it after
    // openPage().
    TemplateController &ctrl() { return platform::Locator::instance().find<TemplateController>(); }

    // Counts the list's GETs recorded so far and leaves other paths out. Tests take the difference
    // of two counts, as the opening load is already in the first.
    qsizetype listRequests() const
    {
        qsizetype n = 0;
        for (const RecordedRequest &r : backend.requests())
            n += r.method == "GET" && r.path == u"/templates/"_s;
        return n;
    }

    void shot(const QString &name)
    {
        saveSettledShot(*window, u"templates"_s, name);
    }

    int total = 200;
    int failFromPage = 0;
    std::unique_ptr<QWidget> window;
    TemplatesScreenDesktop *page = nullptr;
};

TEST_F(TemplatesDesktopTest, PageSizeChangesKeepTheFirstRowInView)
{
    openPage();
    EXPECT_EQ(page->bodyState(), u"table"_s);
    // 200 rows at 20 a page: the footer goes by the count the server sent, though only the first
    // 20 rows are loaded.
    EXPECT_EQ(page->footer()->pageCount(), 10);
    shot(u"page"_s);
    // Page 3 at 20 (rows 41-60) -> page 1 at 50.
    runTask(page->goToPage(3));
    // Client pages are slices of one growing list. Page 3 ends at row 60, so server pages 2 and 3
    // were fetched on top of the first.
    EXPECT_EQ(ctrl().templates.size(), 60);
    EXPECT_EQ(page->table()->pageRows().first().id, 41);
    runTask(page->changePageSize(50));
    // Row 41 has index 40, and 40 / 50 is 0, hence page 1. Its 50 rows are already among the 60
    // loaded.
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_EQ(page->table()->pageRows().size(), 50);
    // Page 2 at 50 (rows 51-100) -> page 3 at 20, which holds row 51.
    runTask(page->goToPage(2));
    EXPECT_EQ(page->table()->pageRows().first().id, 51);
    runTask(page->changePageSize(20));
    // Row 51 has index 50, and 50 / 20 is 2, hence page 3. That page starts at 41: the old first
    // row stays in view but need not come first.
    EXPECT_EQ(page->currentPage(), 3);
    EXPECT_EQ(page->table()->pageRows().first().id, 41);
}

TEST_F(TemplatesDesktopTest, AFarPageLoadsTheMissingServerPagesAndAFailureStops)
{
    openPage();
    runTask(page->goToPage(2));
    ASSERT_EQ(ctrl().templates.size(), 40);
    const qsizetype before = listRequests();
    runTask(page->goToPage(5));
    // Page 5 ends at row 100 and 40 are loaded, so server pages 3, 4 and 5 are asked for.
    EXPECT_EQ(listRequests() - before, 3);
    EXPECT_EQ(ctrl().templates.size(), 100);
    EXPECT_EQ(page->table()->pageRows().first().id, 81);
    EXPECT_FALSE(page->isPageLoading());

    // A failing next page is asked once, not again and again.
    failFromPage = 6;
    const qsizetype sent = listRequests();
    runTask(page->goToPage(8));
    // Page 8 needs rows up to 160 and 100 are loaded. Server page 6 fails, so 7 and 8 are not
    // asked for.
    EXPECT_EQ(listRequests() - sent, 1);
    EXPECT_FALSE(page->isPageLoading());
    // The page whose rows did not come says so, and Retry asks for them again.
    EXPECT_EQ(page->bodyState(), u"error"_s);
    EXPECT_EQ(page->footer()->totalText(), u"Total Results: 0"_s);
    failFromPage = 0;
    const qsizetype beforeRetry = listRequests();
    page->findChild<DtLoadErrorPanel *>()->retryButton()->click();
    // Right after the click the page may still read as idle, so the wait also asks for a new
    // request; without that it could end before the retry began.
    ASSERT_TRUE(waitUntil([&] { return !page->isPageLoading() && listRequests() > beforeRetry; }));
    EXPECT_EQ(page->bodyState(), u"table"_s);
    // Page 8 is still the chosen one: (8 - 1) * 20 + 1 = 141. The retry had to bring in server
    // pages 6, 7 and 8 to reach it.
    EXPECT_EQ(page->table()->pageRows().first().id, 141);
}

// A failed first page is shown as a failure in the list's place, not as "no
// templates" beside the total of an earlier load; Retry loads it.
TEST_F(TemplatesDesktopTest, AFailedLoadShowsTheFailureAndRetryLoads)
{
    openPage();
    ASSERT_EQ(page->footer()->totalText(), u"Total Results: 200"_s);
    struct Case
    {
        Answer answer;
        QString reason;
    };
    // One failure comes from the status, the other from a 200 whose second result is the number 7.
    // The whole answer is refused, its good first row included, and the reason names the entry by
    // its index from 0.
    const Case failures[] = {{Answer::json(QJsonObject{}, 500), u"Server error"_s},
                             // A row that is no record makes the answer unreadable.
                             {Answer::raw(R"({"count": 2, "results": [{"id": 1}, 7]})", "application/json", 200),
                              u"results[1]: expected an object"_s}};
    for (const Case &c : failures) {
        // A fixed answer takes over from the paging handler, so the list fails whichever page is
        // asked for.
        backend.answer("GET", u"/templates/"_s, c.answer);
        runTask(page->reload());
        EXPECT_EQ(page->bodyState(), u"error"_s) << c.reason.toStdString();
        auto *panel = page->findChild<DtLoadErrorPanel *>();
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->isVisibleTo(page));
        EXPECT_EQ(panel->title(), u"Could not load templates"_s);
        EXPECT_EQ(panel->reason(), c.reason);
        // The opening load counted 200; a failed reload must not leave that figure standing under
        // an error.
        EXPECT_EQ(page->footer()->totalText(), u"Total Results: 0"_s);
    }
    shot(u"load_failed"_s);
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 3, 3)));
    page->findChild<DtLoadErrorPanel *>()->retryButton()->click();
    // An idle controller alone proves nothing just after the click; the three rows can only come
    // from the new answer.
    ASSERT_TRUE(waitUntil([&] { return !ctrl().isLoading() && ctrl().templates.size() == 3; }));
    EXPECT_EQ(page->bodyState(), u"table"_s);
    EXPECT_EQ(page->footer()->totalText(), u"Total Results: 3"_s);
}

TEST_F(TemplatesDesktopTest, SearchFiltersAndSortReturnToPageOne)
{
    openPage();
    runTask(page->goToPage(2));
    page->onSearchChanged(u"welcome"_s);
    // The table goes back to page 1 at once, while the request itself still waits.
    EXPECT_EQ(page->currentPage(), 1);
    const qsizetype before = listRequests();
    // The search waits 1000 ms on the manual clock: nothing goes out at 999, and the last
    // millisecond sends one request. Running the event loop in between gives an early request the
    // chance to show up.
    clock.advance(999);
    QCoreApplication::processEvents();
    EXPECT_EQ(listRequests(), before);
    clock.advance(1);
    ASSERT_TRUE(waitUntil([&] { return listRequests() == before + 1 && !ctrl().isLoading(); }));
    EXPECT_EQ(backend.lastRequest().queryValue(u"search"_s), u"welcome"_s);

    // Leaves page 1 again, so that the return to it below can only be Apply's doing.
    runTask(page->goToPage(2));
    auto *drawer = new TemplateFilterBody(page);
    ctrl().filterType.set(u"SMS"_s);
    // Neither the table nor the chips follow the type before Apply.
    EXPECT_FALSE(page->table()->showsEmptyText());
    EXPECT_TRUE(ctrl().appliedFilters.isEmpty());
    ctrl().filterName.set(u"  Template 1  "_s);
    // The backend makes EMAIL rows only, so applying SMS leaves none to show. The name is trimmed
    // on its way into the chip, which stands before the type's.
    drawer->apply();
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_TRUE(page->table()->showsEmptyText()) << "no SMS template, under its chip";
    ASSERT_EQ(ctrl().appliedFilters.size(), 2);
    EXPECT_EQ(ctrl().appliedFilters[0].label, u"Template 1"_s);
    drawer->clear();
    EXPECT_TRUE(ctrl().appliedFilters.isEmpty());
    // No value means the default-only filter is off, and the first chip is the one selected in
    // that state.
    EXPECT_FALSE(ctrl().filterDefaultOnly().has_value());
    EXPECT_TRUE(drawer->defaultChips().at(0)->property("selected").toBool());
    delete drawer;

    page->onSort(u"name"_s);
    // A newly chosen column starts with the flag true, a second call for the same column flips it,
    // and moving to another column starts at true again.
    EXPECT_EQ(page->sort(), (DtSort{u"name"_s, true}));
    page->onSort(u"name"_s);
    EXPECT_EQ(page->sort(), (DtSort{u"name"_s, false}));
    page->onSort(u"type"_s);
    EXPECT_EQ(page->sort(), (DtSort{u"type"_s, true}));
}

// "Clear All" empties the rows in place while the list loads again: the
// drawer stays where it is read.
TEST_F(TemplatesDesktopTest, ClearAllKeepsTheDrawersPlace)
{
    openPage();
    TemplateFilterBody drawer;
    TemplateFilterBody *body = &drawer;
    drawer.resize(420, 260);
    drawer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&drawer));
    // Two choices give clear() something to undo; the first default chip being selected at the end
    // shows that it did.
    ctrl().filterName.set(u"Welcome"_s);
    ctrl().filterDefaultOnly.set(true);
    // The reload counts as done when the controller is idle again, so the place is compared after
    // the rows have come back. ASSERT_TRUE may stand in this lambda because it returns nothing.
    EXPECT_TRUE(keepsPlace({.page = body, .reload = [&] {
                                body->clear();
                                ASSERT_TRUE(waitUntil([&] { return !ctrl().isLoading(); }));
                            }, .at = 1}));
    EXPECT_TRUE(body->defaultChips().at(0)->property("selected").toBool());
}

// A type chosen in the drawer, which is then dismissed by its dimmed area,
// hides no row: the table narrows only by what Apply made chips of.
TEST_F(TemplatesDesktopTest, ADismissedFilterDrawerHidesNoRows)
{
    // Set before the page opens, as the first load already reads it. Three rows fall short of a
    // full page, so no next link is sent.
    total = 3;
    openPage();
    ASSERT_TRUE(waitUntil([&] { return ctrl().templates.size() == 3 && page->table()->pageRows().size() == 3; }));
    // The task ends when the drawer closes, so it is held here and run to its end after the click
    // outside. The animation has to settle first, or the click could land while the drawer is
    // still moving.
    auto showing = showTemplateFilterDrawerDesktop(page);
    settleAnimations();
    auto *body = window->findChild<TemplateFilterBody *>();
    ASSERT_NE(body, nullptr);
    ctrl().filterType.set(u"SMS"_s); // as the drawer's "Type" row writes it
    QCoreApplication::processEvents();
    EXPECT_EQ(page->table()->pageRows().size(), 3) << "a choice in the open drawer narrows nothing";
    ASSERT_TRUE(test_support::clickBesideLayer(window.get(), body)); // the dimmed area
    runTask(std::move(showing));
    settleAnimations();
    EXPECT_EQ(page->table()->pageRows().size(), 3) << "a dismissed drawer applies nothing";
    EXPECT_TRUE(ctrl().appliedFilters.isEmpty());

    showing = showTemplateFilterDrawerDesktop(page);
    settleAnimations();
    // Dismissing the first drawer did not take back the SMS choice, so this second one applies it
    // without a new pick.
    window->findChild<TemplateFilterBody *>()->apply();
    runTask(std::move(showing));
    QCoreApplication::processEvents();
    // The three rows are EMAIL ones, so the SMS chip leaves none; removing the chip below brings
    // them back.
    EXPECT_TRUE(page->table()->pageRows().isEmpty());
    ASSERT_EQ(ctrl().appliedFilters.size(), 1);
    EXPECT_EQ(ctrl().appliedFilters().first().label, u"SMS"_s);
    ctrl().removeAppliedFilter(u"type"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->table()->pageRows().size(), 3);
}

TEST_F(TemplatesDesktopTest, HeaderBoxSelectsThisPageOnly)
{
    openPage();
    runTask(page->goToPage(2));
    // Page 2 shows rows 21 to 40, so row 1 is selected but out of sight. Toggling all adds the 20
    // shown, which makes 21, and the header box goes by the shown rows alone. The second toggle
    // takes off just those 20 and leaves row 1.
    ctrl().toggleTemplateSelection(1); // a row of page 1
    page->table()->model()->toggleAll();
    EXPECT_EQ(ctrl().selectedTemplateIds.size(), 21);
    EXPECT_TRUE(page->table()->model()->allRowsSelected());
    EXPECT_TRUE(page->selectionBar()->isVisible());
    page->table()->model()->toggleAll();
    EXPECT_EQ(ctrl().selectedTemplateIds.values(), QList<qint64>{1});
}

TEST_F(TemplatesDesktopTest, RefreshStatusReloadsTheFirstServerPage)
{
    openPage();
    runTask(page->goToPage(3));
    // Three server pages, 60 rows, are loaded by now. The refresh starts over from server page 1
    // and drops the rest, which leaves 20.
    runTask(page->refreshStatus());
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_EQ(backend.lastRequest().queryValue(u"page"_s), u"1"_s);
    EXPECT_EQ(ctrl().templates.size(), 20);
}

TEST_F(TemplatesDesktopTest, EmptyListShowsTheEmptyState)
{
    // With no rows the handler sends a count of 0 and an empty list with status 200. That is a
    // real answer, so the page shows its empty state and not the error one.
    total = 0;
    openPage();
    EXPECT_EQ(page->bodyState(), u"empty"_s);
}

// The page as the shell shows it at 1280 x 720 (beside the sidebar, under
// the top bar) reads whole with rows, with none and after a failed load.
TEST_F(TemplatesDesktopTest, ReadsWholeAt1280With720)
{
    // The sidebar takes 220 and the top bar 64, which leaves the page 1060 x 656.
    AppLookScope look(*window, QSize(1280 - 220, 720 - 64));
    forEachListPageState<TemplatesScreenDesktop>(
        total, failFromPage, [this] { return openPage(); },
        [this](TemplatesScreenDesktop &shown, const QString &state) {
            // Hidden, wrapping, empty and rich-text labels are passed over; the check is for
            // one-line text cut short by the narrower page.
            for (QLabel *label : shown.findChildren<QLabel *>()) {
                if (label->isVisibleTo(&shown) && !label->wordWrap() && !label->text().isEmpty()
                    && label->textFormat() != Qt::RichText)
                    EXPECT_TRUE(textFitsLabel(*label)) << label->text().toStdString() << " / " << state.toStdString();
            }
            auto *refresh = shown.findChild<QPushButton *>(u"refreshStatusButton"_s);
            ASSERT_TRUE(refresh);
            EXPECT_TRUE(textFitsButton(*refresh));
            EXPECT_GE(drawnContrast(*refresh), 3.0);
            auto *add = shown.findChild<QAbstractButton *>(u"addTemplateButton"_s);
            ASSERT_TRUE(add);
            EXPECT_GE(drawnContrast(*add), 3.0);
            EXPECT_TRUE(test_support::findIcon(refresh, u"refresh"_s));
            if (state == u"table"_s) {
                // The type column paints each row's envelope once the table has painted.
                shown.grab();
                EXPECT_TRUE(test_support::findIcon(&shown, u"mail"_s));
            }
            if (state == u"empty"_s)
                EXPECT_TRUE(test_support::findIcon(&shown, u"document"_s));
            shot(u"page_1280_"_s + state);
        });
}

// The create page outlives the templates' controller (the locator may drop
// it while the page shows): Next then starts nothing and reads nothing.
TEST_F(TemplatesDesktopTest, CreatePageOutlivesItsController)
{
    CreateTemplateScreenDesktop create;
    create.nameField()->setText(u"Welcome"_s);
    create.typeField()->setCurrentIndex(1);
    ASSERT_TRUE(create.canSubmit());
    platform::Locator::instance().remove<TemplateController>();
    // Runs the deletions queued with deleteLater() now, which an ordinary processEvents() need not
    // do. A controller still waiting to be deleted would let Next pass without being put to the
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    create.next();
    // tryFind() only looks, whereas findOrPut() would itself register a new controller and spoil
    // the check.
    EXPECT_EQ(platform::Locator::instance().tryFind<TemplateController>(), nullptr) << "none made anew";
}

TEST_F(TemplatesDesktopTest, CreatePageNeedsANameAndTypeAndStartsAFreshForm)
{
    openPage();
    page->addNew();
    auto &nav = platform::Locator::instance().find<DesktopNavController>();
    EXPECT_TRUE(nav.canPop());
    CreateTemplateScreenDesktop create;
    EXPECT_FALSE(create.nextButton()->isEnabled());
    // With a type chosen, the name is the one thing missing: spaces alone count as no name.
    create.nameField()->setText(u"   "_s);
    create.typeField()->setCurrentIndex(1);
    EXPECT_FALSE(create.canSubmit());
    EXPECT_EQ(create.nameError(), u"Template name is required"_s);
    create.nameField()->setText(u"  Welcome  "_s);
    EXPECT_TRUE(create.nextButton()->isEnabled());
    {
        QWidget frame;
        frame.resize(1280, 720);
        auto *layout = new QVBoxLayout(&frame);
        layout->setContentsMargins(0, 0, 0, 0);
        create.setParent(&frame);
        layout->addWidget(&create);
        frame.show();
        settleAnimations();
        EXPECT_TRUE(textFitsButton(*qobject_cast<QPushButton *>(create.nextButton())));
        EXPECT_GE(drawnContrast(*create.nextButton()), 3.0);
        saveShot(frame, u"templates"_s, u"create_1280"_s);
        // frame is destroyed at the end of this block and a QWidget deletes its children, while
        // create is a stack object of the outer scope. Unless it is taken out here, it would be
        // deleted with frame and then used below.
        layout->removeWidget(&create);
        create.setParent(nullptr);
    }

    // An earlier edit's header, footer and default tick do not carry over.
    Template edited = Template::fromJson(StoredRecord::fromAnswer(templateRow(7, u"WHATSAPP"_s)));
    edited.templateHeader = u"Old header"_s;
    edited.isDefault = true;
    // Fills the shared form as for editing template 7. Next must wipe that and take the name,
    // trimmed, and the type from its own fields; a leftover id would keep the form tied to
    // template 7.
    ctrl().editTemplate(edited);
    create.next();
    EXPECT_EQ(ctrl().formName(), u"Welcome"_s);
    EXPECT_EQ(ctrl().formType(), u"WHATSAPP"_s);
    EXPECT_FALSE(ctrl().editingTemplateId().has_value());
    EXPECT_EQ(ctrl().whatsAppHeaderController(), QString());
    EXPECT_FALSE(ctrl().formIsDefault());
}

TEST_F(TemplatesDesktopTest, PreviewDrawerShowsRawAndFilledViews)
{
    Template t;
    t.templateName = u"Promo"_s;
    t.templateType = u"WHATSAPP"_s;
    t.templateBody = u"Hi {{name}}, from {{sender_company}}"_s;
    TemplatePreviewBody body(t);
    EXPECT_EQ(body.title(), u"Template Preview"_s);
    // A WhatsApp template's title carries the chat bubble; the section the eye of "Preview".
    EXPECT_TRUE(test_support::findIcon(&body, u"chat"_s));
    EXPECT_TRUE(test_support::findIcon(&body, dtGlyphName(DtGlyph::View)));
    EXPECT_TRUE(body.shownTexts().contains(u"Name"_s));
    EXPECT_FALSE(body.findChild<QWidget *>(u"subjectRule"_s));
    body.openPreview();
    EXPECT_EQ(body.title(), u"Preview"_s);
    // The texts are joined because contains() on a string list matches whole entries, and the
    // sentence may be just part of one.
    EXPECT_TRUE(body.shownTexts().join(u'|').contains(u"Hi Jordan Avery, from Northwind Studio"_s));
    EXPECT_FALSE(body.findChild<QWidget *>(u"subjectRule"_s));
    body.closePreview();
    EXPECT_FALSE(body.isPreviewShown());

    Template blank;
    // Spaces alone count as no subject, so both views fall back to the same notice.
    blank.templateSubject = u"  "_s;
    TemplatePreviewBody empty(blank);
    EXPECT_TRUE(empty.shownTexts().contains(u"No content"_s));
    empty.openPreview();
    EXPECT_TRUE(empty.shownTexts().contains(u"No content"_s));
}

TEST_F(TemplatesDesktopTest, TheSidebarPageAndRoutesAreForTheDashboardRoles)
{
    // Both registries are static and outlive a single test, so pages left by another one go first,
    // and those registered here are cleared at the end.
    ShellPages::clear();
    AppPages::clearPages();
    registerTemplatesFeature();
    started();
    AccessController &access = AccessController::ensureRegistered();
    access.role.set(UserRole::masterAdmin);
    std::unique_ptr<QWidget> shown(ShellPages::create(u"TemplatesScreenDesktop"_s, u"Templates"_s));
    EXPECT_TRUE(qobject_cast<TemplatesScreenDesktop *>(shown.get()));
    EXPECT_TRUE(AppPages::hasPage(u"/templates"_s));
    EXPECT_TRUE(AppPages::hasPage(u"/template-preview"_s));
    EXPECT_TRUE(AppPages::hasPage(u"/add-email-template"_s));
    EXPECT_TRUE(AppPages::hasPage(u"/add-whatsapp-template"_s));
    // The same registration now gives a refusal widget: the role is read when the page is created,
    // not when the feature is registered. A refused page is still a widget, not null.
    access.role.set(UserRole::partner);
    std::unique_ptr<QWidget> refused(ShellPages::create(u"TemplatesScreenDesktop"_s, u"Templates"_s));
    EXPECT_EQ(refused->objectName(), u"templatesRefused"_s);
    ShellPages::clear();
    AppPages::clearPages();
}

} // namespace
