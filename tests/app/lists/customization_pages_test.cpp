// The two customization pages and their option editors, offscreen, against
// the loopback backend: what each role sees, the empty and searched states,
// the row actions, and what is saved and told.

#include "tests/app/lists/sheets_fixture.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "tests/support/shown_icons.h"
#include "tests/support/keeps_place.h"
#include "tests/support/test_clock.h"

#include "app/core/desktop_nav_controller.h"
#include "app/lists/controls/lists_sheets_feature.h"
#include "app/lists/customization/sub_category_controller.h"
#include "app/ui_kit/widgets/priority_dropdown.h"
#include "app/lists/customization/ui/desktop/sub_category_item_add_desktop.h"
#include "app/lists/customization/ui/desktop/sub_category_page_desktop.h"
#include "app/lists/customization/ui/reorderable_rows.h"
#include "app/lists/customization/ui/small/sub_category_item_add.h"
#include "app/lists/customization/ui/small/sub_category_page.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"
#include "tests/support/screen_shots.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/primary_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using S = CustomizationSubCategory;
using C = CustomizationCategory;

namespace {

// The list comes in by value, so the caller's array stays as it was and the changed copy is
// returned. The index counts from zero, while the pages look rows up by entry id, which starts at
// 1 in these lists: index 1 here is the entry the tests ask for as row 2. The index must exist in
// the list. A flag whose key is already present replaces the old value.
QJsonArray withFlags(QJsonArray list, int index, const QJsonObject &flags)
{
    QJsonObject entry = list[index].toObject();
    for (auto it = flags.begin(); it != flags.end(); ++it)
        entry.insert(it.key(), it.value());
    // toObject() gave a copy, so the entry has to be written back. Without this line the flags
    // would be lost and the list returned unchanged.
    list[index] = entry;
    return list;
}

} // namespace

// Shared steps for the tests below: serve() sets what the backend answers, show() opens a page on
// that list, and saves() with labelsOf() read back what the page sent. The order matters, because
// show() already waits for the list to load, so the answer has to be in place before it is called.
class CustomizationPagesTest : public SheetsTest
{
protected:
    // The same fixed list answers both the load and the save. The reply to a save is therefore not
    // an echo of what was sent, and a test that wants to know what was saved has to read the
    // recorded request through saves(). Calling this again for the same list replaces both
    // answers, which is how the tests change the list between two loads.
    void serve(S sub, const QJsonArray &list)
    {
        backend.answer("GET", CustomizationSubCategoryExt::listPath(sub), loopback::Answer::json(list));
        backend.answer("PUT", CustomizationSubCategoryExt::bulkSyncPath(sub), loopback::Answer::json(list));
    }

    // Holds the bulk saves recorded for this one list, in the order they came in, so first() and
    // last() pick the earliest and the newest. The record grows over a whole test, so one that
    // saves in several rounds has to compare with an earlier count.
    QList<loopback::RecordedRequest> saves(S sub) const
    {
        return backend.requestsTo("PUT", CustomizationSubCategoryExt::bulkSyncPath(sub));
    }

    // Works for either page, since both are built from the list, its category and a parent. The
    // page becomes a child of the window, but the tests delete it themselves so that they decide
    // when it closes. The loading flag belongs to the shared controller, not to the page, so the
    // wait ends when that controller is idle. A timeout is recorded as a failure, yet the page is
    // still returned.
    template <typename Page>
    Page *show(S sub, C category)
    {
        auto *page = new Page(sub, category, window.get());
        page->setGeometry(0, 0, window->width(), window->height());
        page->show();
        EXPECT_TRUE(waitUntil([] { return !SubCategoryController::ensureRegistered().isLoading(); }));
        TestClock::flush();
        return page;
    }

    // Keeps the order of the entries, so comparing the result checks the saved order as well as
    // the labels. An entry without a label gives an empty string instead of being skipped, so the
    // number of entries shows too.
    static QStringList labelsOf(const QJsonValue &body)
    {
        QStringList out;
        for (const QJsonValue &entry : body.toArray())
            out.append(entry.toObject().value(u"label"_s).toString());
        return out;
    }
};

// The small page's own rule: every role but Master Admin adds and opens the
// row actions; every role drags (a Master Admin's order is saved later).
TEST_F(CustomizationPagesTest, SmallPageOffersChangesByRole)
{
    // Index 1 is "Renewal", the entry with id 2. Row 1 is thus the plain entry whose button
    // depends on the role, and row 2 is the restricted one that has no button under any of the
    // four roles.
    serve(S::dealType, withFlags(optionList({u"New"_s, u"Renewal"_s}), 1, {{u"is_restricted"_s, true}}));
    const QList<std::tuple<UserRole, bool>> roles = {{UserRole::masterAdmin, false},
                                                     {UserRole::admin, true},
                                                     {UserRole::subAdmin, true},
                                                     {UserRole::partner, true}};
    for (const auto &[role, mayChange] : roles) {
        // The role is set before the page is built and the page is deleted at the end of the pass,
        // so each pass checks a page made under its own role.
        setRole(role);
        auto *page = show<SubCategoryPage>(S::dealType, C::deals);
        SCOPED_TRACE(userRoleLabel(role).toStdString());
        EXPECT_EQ(page->rowLabels(), (QStringList{u"New"_s, u"Renewal"_s}));
        EXPECT_EQ(page->showsAddButton(), mayChange);
        EXPECT_EQ(page->rowButton(1, u"More"_s) != nullptr, mayChange);
        EXPECT_FALSE(page->rowButton(2, u"More"_s)) << "a restricted entry has no button";
        EXPECT_TRUE(page->findChild<ReorderableRows *>()->dragEnabled());
        EXPECT_TRUE(test_support::findIcon(page, u"drag"_s));
        EXPECT_EQ(test_support::findIcon(page, u"more_vertical"_s) != nullptr, mayChange);
        // This check does not depend on mayChange: addButton() returns the button with its icon
        // even for Master Admin, who is not shown it. Whether the button is offered has to be
        // asked through showsAddButton().
        EXPECT_TRUE(test_support::findIcon(page->addButton(), u"plus"_s));
        delete page;
    }
}

// A long label takes the room its row has: whole on a wide page, cut with an
// ellipsis on a narrow one where the action row opens beside it.
TEST_F(CustomizationPagesTest, SmallPageLongLabelsUseTheRowsRoom)
{
    setRole(UserRole::admin);
    const QString longLabel = QStringLiteral("Waiting for the signed purchase order");
    serve(S::dealType, optionList({longLabel}));
    auto *page = show<SubCategoryPage>(S::dealType, C::deals);
    // The label is looked up at each use instead of being kept, so the checks after the action row
    // has opened look at the label the page has then and not at a pointer from before.
    auto label = [&] { return page->findChild<ElidedLabel *>(u"optionLabel"_s); };
    ASSERT_TRUE(label());
    EXPECT_FALSE(label()->isCut());

    page->resize(400, 760);
    click(page->rowButton(1, u"More"_s));
    ASSERT_TRUE(waitUntil([&] { return page->rowButton(1, u"Close"_s) != nullptr; }));
    settleAnimations();
    ASSERT_TRUE(label());
    EXPECT_TRUE(label()->isCut());
    // The close button's right edge, its own width at x, is translated into page coordinates. A
    // result above 400 would mean that the action row has pushed past the edge of the narrowed
    // page instead of taking room from the label.
    QAbstractButton *close = page->rowButton(1, u"Close"_s);
    EXPECT_LE(close->mapTo(page, QPoint(close->width(), 0)).x(), 400) << "the action row stays on the card";
    shot(page, u"sub_category_page_long_label"_s);
    delete page;
}

TEST_F(CustomizationPagesTest, SmallPageAddsTheFirstEntryOfAnEmptyList)
{
    serve(S::taskType, QJsonArray());
    auto *page = show<SubCategoryPage>(S::taskType, C::tasks);
    shot(page, u"sub_category_page_empty"_s);
    EXPECT_TRUE(page->showsEmptyState());
    EXPECT_FALSE(page->showsSearch());
    ASSERT_TRUE(page->showsAddButton());

    click(page->addButton());
    SubCategoryItemAdd *sheet = waitFor<SubCategoryItemAdd>();
    ASSERT_TRUE(sheet);
    settleAnimations(); // the sheet has slid in
    shot(window.get(), u"sub_category_item_add"_s);
    // The field is filled with blanks and then gets one more typed blank, so it is not empty, yet
    // nothing is left of it as a label.
    sheet->labelField()->setText(u"   "_s);
    QTest::keyClicks(sheet->labelField()->editor(), u" "_s);
    click(sheet->submitButton());
    // There is no event to wait for when nothing should happen, so a short fixed wait gives a
    // wrongly sent save time to reach the backend before the check.
    QTest::qWait(50);
    EXPECT_TRUE(saves(S::taskType).isEmpty()) << "a label of blanks does nothing";

    sheet->labelField()->setText(QString());
    // The blanks around the word are typed on purpose: "  Call  " has to be saved as "Call".
    QTest::keyClicks(sheet->labelField()->editor(), u"  Call  "_s);
    click(sheet->swatch(5));
    click(sheet->submitButton());
    ASSERT_TRUE(waitUntil([&] { return toasts().contains(u"Success: Task Type added successfully"_s); }));
    ASSERT_EQ(saves(S::taskType).size(), 1);
    const QJsonObject saved = saves(S::taskType).first().json.toArray().first().toObject();
    EXPECT_EQ(saved.value(u"label"_s).toString(), u"Call"_s);
    EXPECT_EQ(saved.value(u"color"_s).toString(), u"#1E88E5"_s);
    // The list was empty, so the new entry gets id 1.
    EXPECT_EQ(saved.value(u"id"_s).toInt(), 1);
    // The backend still answers the save with the empty list given to serve(). The row must
    // therefore stay on the page from the controller's own entries and not be wiped by that reply.
    ASSERT_TRUE(waitUntil([&] { return page->rowLabels() == QStringList{u"Call"_s}; }));
    delete page;
}

// Both option-list pages keep the search being typed and the rows where the
// reader has them while the list is read again with an entry more, and
// while a row's change is answered.
TEST_F(CustomizationPagesTest, BothPagesKeepTheReadersPlaceAcrossAReload)
{
    // Builds "Entry 1" up to "Entry count", so entries(41) is entries(40) with one more row at the
    // end and the rows the reader sees keep their labels.
    const auto entries = [](int count) {
        QStringList labels;
        for (int i = 1; i <= count; ++i)
            labels.append(u"Entry %1"_s.arg(i));
        return optionList(labels);
    };
    SubCategoryController &ctrl = SubCategoryController::ensureRegistered();
    // The two pages are handled as plain widgets so that one loop can run both. Each search
    // function casts back to the page type that the show function beside it creates, so the two
    // must be changed together.
    const struct {
        const char *what;
        std::function<QWidget *()> show;
        std::function<QLineEdit *(QWidget *)> search;
    } pages[] = {
        {"small", [&]() -> QWidget * { return show<SubCategoryPage>(S::dealStage, C::deals); },
         [](QWidget *page) { return static_cast<SubCategoryPage *>(page)->searchBar()->lineEdit(); }},
        {"desktop", [&]() -> QWidget * { return show<SubCategoryPageDesktop>(S::dealStage, C::deals); },
         [](QWidget *page) { return static_cast<SubCategoryPageDesktop *>(page)->searchBar()->lineEdit(); }},
    };
    for (const auto &made : pages) {
        SCOPED_TRACE(made.what);
        // The first pass leaves "En" in the controller's search. Clearing both the text and the
        // filter lets the second page start with an empty field and all 40 entries.
        ctrl.searchController.set(QString()); // the pages share the search
        ctrl.onSearchChanged(QString());
        serve(S::dealStage, entries(40));
        QWidget *page = made.show();
        settleAnimations();
        // Returns the reload as a function for keepsPlace() to run when it is ready. The count is
        // captured by value because the parameter is gone once this outer function has returned;
        // the controller and the fixture outlive the call and are taken by reference.
        const auto readAgain = [&](int count) {
            return [&, count] {
                serve(S::dealStage, entries(count));
                runTask(ctrl.loadData(S::dealStage, C::deals));
                TestClock::flush();
            };
        };
        // "En" leaves every entry shown.
        EXPECT_TRUE(keepsPlace({.page = page, .field = made.search(page), .typed = u"En"_s, .reload = readAgain(41)}))
            << "the list read again";
        EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                    QJsonArray changed = entries(41);
                                    // Index 4 holds the entry with id 5. The reply to the save has
                                    // to carry the same new label that editItem(5) sets below, so
                                    // that the answer confirms the change instead of undoing it.
                                    changed[4] = optionJson(5, u"Entry five"_s, 4);
                                    serve(S::dealStage, changed);
                                    ctrl.editItem(5, {.label = u"Entry five"_s});
                                    // The edit is sent at once instead of after the controller's
                                    // delay. An ASSERT in here leaves only this function, not the
                                    // test, so the lines after the keepsPlace() call still run.
                                    ASSERT_TRUE(runTask(ctrl.syncImmediate()));
                                    TestClock::flush();
                                }}))
            << "a row's change answered";
        delete page;
    }
}

TEST_F(CustomizationPagesTest, SmallPageImportMappingsOnlyHideAndShow)
{
    setRole(UserRole::masterAdmin);
    serve(S::leadBulkImportMappings, optionList({u"Email"_s, u"Phone"_s}));
    auto *page = show<SubCategoryPage>(S::leadBulkImportMappings, C::leads);
    EXPECT_FALSE(page->showsAddButton());
    EXPECT_FALSE(page->rowButton(1, u"More"_s));
    ASSERT_TRUE(page->rowButton(1, u"Hide"_s));
    click(page->rowButton(1, u"Hide"_s));
    // The button that says "Show" proves that the row has switched. The save is waited for
    // separately through its toast, so that the recorded request exists when last() is read below.
    ASSERT_TRUE(waitUntil([&] { return page->rowButton(1, u"Show"_s) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return toasts().contains(u"Success: Options updated successfully"_s); }));
    EXPECT_TRUE(saves(S::leadBulkImportMappings).last().json.toArray().at(0).toObject().value(u"is_hidden"_s).toBool());
    delete page;
}

TEST_F(CustomizationPagesTest, SmallPageSearchAndRowActions)
{
    // Index 0 is "Open", the entry with id 1. Row 1 is therefore the default entry without "Make
    // default", and row 2 is an ordinary one that offers it.
    serve(S::dealStage, withFlags(optionList({u"Open"_s, u"Won"_s, u"Lost"_s}), 0, {{u"is_default"_s, true}}));
    auto *page = show<SubCategoryPage>(S::dealStage, C::deals);
    QTest::keyClicks(page->searchBar()->lineEdit(), u"zzz"_s);
    ASSERT_TRUE(waitUntil([&] { return page->showsEmptyState(); }));
    EXPECT_TRUE(page->showsSearch()) << "a search without matches keeps its field";
    EXPECT_EQ(page->searchBar()->lineEdit()->text(), u"zzz"_s);
    EXPECT_FALSE(page->showsAddButton());
    shot(page, u"sub_category_page_no_match"_s);
    // The user takes the text back in that field and the entries return.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(page->searchBar()->lineEdit(), Qt::Key_Backspace);
    ASSERT_TRUE(waitUntil([&] { return page->rowLabels().size() == 3; }));
    EXPECT_FALSE(page->showsEmptyState());

    click(page->rowButton(1, u"More"_s));
    ASSERT_TRUE(waitUntil([&] { return page->rowButton(1, u"Delete"_s) != nullptr; }));
    EXPECT_FALSE(page->rowButton(1, u"Make default"_s)) << "the default entry";
    click(page->rowButton(1, u"Close"_s));
    click(page->rowButton(2, u"More"_s));
    ASSERT_TRUE(waitUntil([&] { return page->rowButton(2, u"Make default"_s) != nullptr; }));
    settleAnimations();
    shot(page, u"sub_category_page_actions"_s);
    saveShot(*page, u"lists"_s, u"sub_category_page_actions_small"_s, QSize(400, 820));

    click(page->rowButton(2, u"Delete"_s));
    ASSERT_TRUE(waitUntil([&] { return page->rowLabels() == QStringList({u"Open"_s, u"Lost"_s}); }));
    // The row leaves the list before the save has been answered, so this check has to come
    // straight after the row is gone. Once the save is through, two toasts follow whose texts
    // differ only in one capital letter, and both are expected in that order.
    EXPECT_TRUE(toasts().isEmpty()) << "told only once saved";
    ASSERT_TRUE(waitUntil([&] { return toasts().size() == 2; }));
    EXPECT_EQ(toasts(), (QStringList{u"Success: Deleted successfully"_s, u"Success: Deleted Successfully"_s}));
    EXPECT_EQ(labelsOf(saves(S::dealStage).last().json), (QStringList{u"Open"_s, u"Lost"_s}));
    delete page;
}

// A delete on the small page reaches the shared controller once, whatever
// the page does while its row fades: Back before the fade ends still saves
// the list without the entry, and a second tap during the fade is no second
// delete.
TEST_F(CustomizationPagesTest, ASmallPageDeleteGoesOnceWhateverThePageDoes)
{
    struct Case
    {
        const char *what;
        bool leaveDuringFade;
        int taps;
    };
    const Case cases[] = {{"Back during the fade", true, 1}, {"a second tap during the fade", false, 2}};
    // Time moves only in the steps taken below, so the fade cannot run out by itself between the
    // taps or before the page is deleted.
    TestClock clock;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The toasts of the case before have gone.
        clock.step(DesktopToasts::kDisplayDuration.count() + 500);
        ASSERT_TRUE(settleAnimations());
        ASSERT_TRUE(waitUntil([&] { return toasts().isEmpty(); }));
        serve(S::dealStage, optionList({u"Open"_s, u"Won"_s, u"Lost"_s}));
        // Both cases use the same backend and the same list, so the saves of the first case are
        // still on record in the second. The checks below count from here.
        const qsizetype savesBefore = saves(S::dealStage).size();
        // A guarded pointer, because one case deletes the page in the middle of the fade. It then
        // turns null, and the delete at the end of the pass does nothing.
        QPointer<SubCategoryPage> page = show<SubCategoryPage>(S::dealStage, C::deals);
        click(page->rowButton(2, u"More"_s));
        ASSERT_TRUE(waitUntil([&] { return page->rowButton(2, u"Delete"_s) != nullptr; }));
        // The first tap may already remove the button. The guarded pointer turns null in that case
        // and the loop ends instead of clicking on a deleted widget.
        QPointer<QAbstractButton> remove = page->rowButton(2, u"Delete"_s);
        for (int tap = 0; tap < c.taps && remove; ++tap)
            click(remove);
        if (c.leaveDuringFade)
            delete page;
        // The fade is stepped through first and the save delay after it, so a delay that starts
        // only when the fade has ended still has its full time to run out.
        clock.step(SubCategoryPage::kFadeMs);
        clock.step(1000); // the controller's own delay before a save
        ASSERT_TRUE(waitUntil([&] { return saves(S::dealStage).size() > savesBefore && toasts().size() >= 2; }));
        TestClock::flush();
        // The wait above is content with one or more new saves, while this count is exact. A
        // second delete from the second tap, or from closing the page, would show up here as one
        // save too many.
        EXPECT_EQ(saves(S::dealStage).size(), savesBefore + 1);
        EXPECT_EQ(labelsOf(saves(S::dealStage).last().json), (QStringList{u"Open"_s, u"Lost"_s}));
        EXPECT_EQ(toasts(), (QStringList{u"Success: Deleted successfully"_s, u"Success: Deleted Successfully"_s}));
        delete page;
    }
}

// The buttons at a row's right end change with a 300 ms size animation: the
// action row slides open from the width of the "more" button and shuts back.
TEST_F(CustomizationPagesTest, SmallPageActionRowSlidesOpenAndShut)
{
    serve(S::dealStage, optionList({u"Open"_s, u"Won"_s}));
    auto *page = show<SubCategoryPage>(S::dealStage, C::deals);
    // Finds the animated container at the right end of a row: it takes whichever button the row
    // shows, "More" when shut or "Close" when open, and climbs its parents up to the widget named
    // rowTrailing. It gives null when the row has neither button. It is called again for each
    // check, since the buttons change as the row opens and shuts.
    const auto trailingOf = [&](int id) -> QWidget * {
        QAbstractButton *button = page->rowButton(id, u"More"_s);
        if (!button)
            button = page->rowButton(id, u"Close"_s);
        for (QWidget *w = button; w; w = w->parentWidget())
            if (w->objectName() == u"rowTrailing"_s)
                return w;
        return nullptr;
    };
    QWidget *more = trailingOf(1);
    ASSERT_TRUE(more);
    const int moreWidth = more->width();

    click(page->rowButton(1, u"More"_s));
    ASSERT_TRUE(waitUntil([&] { return page->rowButton(1, u"Delete"_s) != nullptr; }));
    QWidget *opening = trailingOf(1);
    ASSERT_TRUE(opening);
    // The container's direct child has the full width of the open action row from the start, while
    // the container itself grows towards it. Its width is therefore the target that the container
    // must still be below now and must equal once the animation has settled.
    const int openWidth = opening->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly)->width();
    EXPECT_GT(openWidth, moreWidth);
    EXPECT_LT(opening->width(), openWidth) << "the row opens over time, not at once";
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(trailingOf(1)->width(), openWidth);

    click(page->rowButton(1, u"Close"_s));
    ASSERT_TRUE(waitUntil([&] { return page->rowButton(1, u"More"_s) != nullptr; }));
    // Has to be read before settleAnimations(). The "More" button is already back, but the
    // container is still wider than it was at rest, which shows that the row shuts gradually.
    EXPECT_GT(trailingOf(1)->width(), moreWidth) << "and shuts over time";
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(trailingOf(1)->width(), moreWidth);
    EXPECT_EQ(trailingOf(2)->width(), moreWidth) << "another row is not touched";
    delete page;
}

TEST_F(CustomizationPagesTest, SmallSheetEditsWithinFortyCharacters)
{
    const QString forty(40, u'x');
    serve(S::dealPipeline, optionList({forty}));
    auto *page = show<SubCategoryPage>(S::dealPipeline, C::deals);
    // Passing an existing entry opens the sheet for editing instead of adding. The returned task
    // is kept while the sheet is used and is run to its end only after the submit click.
    auto editing = SubCategoryItemAdd::show(window.get(), S::dealPipeline,
                                            SubCategoryController::ensureRegistered().allItems.at(0));
    SubCategoryItemAdd *sheet = waitFor<SubCategoryItemAdd>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->counterText(), u"40/40"_s);
    // The field already holds 40 characters, so a typed 41st is dropped and the label stays the
    // same. The submit that follows is thus a save without a change.
    QTest::keyClicks(sheet->labelField()->editor(), u"y"_s);
    EXPECT_EQ(sheet->labelText(), forty);
    click(sheet->submitButton());
    runTask(std::move(editing));
    EXPECT_EQ(saves(S::dealPipeline).size(), 1) << "an unchanged entry still sends the list at once";
    EXPECT_TRUE(toasts().contains(u"Success: Deal Pipeline updated successfully"_s));
    delete page;
}

TEST_F(CustomizationPagesTest, AFailedSaveIsToldAndNoSuccess)
{
    serve(S::referralSource, optionList({u"Web"_s}));
    // Replaces only the save answer that serve() has just set. The list itself still loads, so the
    // page opens normally and the failure comes from the save alone. It has to follow serve(),
    // which would otherwise overwrite it.
    backend.answer("PUT", u"/deals/referral_source/bulk-sync/"_s, loopback::Answer::detail(500, u"down"_s));
    auto *page = show<SubCategoryPageDesktop>(S::referralSource, C::deals);
    auto adding = SubCategoryItemAddDesktop::open(page);
    SubCategoryItemAddDesktop *dialog = waitFor<SubCategoryItemAddDesktop>();
    ASSERT_TRUE(dialog);
    QTest::keyClicks(dialog->labelField(), u"Partner"_s);
    click(dialog->submitButton());
    runTask(std::move(adding));
    // The whole list of toasts is compared, so a success message next to the error would fail the
    // test too.
    EXPECT_EQ(toasts(), QStringList{u"Error: "_s + SubCategoryController::kSaveFailed});
    delete page;
}

TEST_F(CustomizationPagesTest, DesktopPageShowsTheRightActionsPerEntry)
{
    QJsonArray list = optionList({u"Qualified"_s, u"New"_s, u"Contacted"_s});
    // Only "New", index 1 and id 2, is given a flag here. "Qualified" gets its "Final Stage" badge
    // and loses its actions without any flag set by this test.
    list = withFlags(list, 1, {{u"is_default"_s, true}});
    serve(S::leadStage, list);
    auto *page = show<SubCategoryPageDesktop>(S::leadStage, C::leads);
    shot(page, u"sub_category_page_desktop"_s);
    EXPECT_EQ(page->rowLabels(), (QStringList{u"Qualified"_s, u"New"_s, u"Contacted"_s}));
    ASSERT_TRUE(page->addButton());
    EXPECT_EQ(page->rowBadges(1), QStringList{u"Final Stage"_s});
    EXPECT_FALSE(page->rowAction(1, u"Edit"_s)) << "a restricted entry shows only its badge";
    EXPECT_EQ(page->rowBadges(2), QStringList{u"Default"_s});
    EXPECT_FALSE(page->rowAction(2, u"Set as default"_s));
    EXPECT_TRUE(page->rowAction(2, u"Edit"_s) && page->rowAction(2, u"Delete"_s));
    ASSERT_TRUE(page->rowAction(3, u"Set as default"_s));
    // The drag handle and the row actions' star, pencil and bin.
    EXPECT_TRUE(test_support::findIcon(page->rowFor(3), u"drag"_s));
    EXPECT_EQ(app_icon::iconNameOf(page->rowAction(3, u"Set as default"_s)), u"star"_s);
    EXPECT_EQ(app_icon::iconNameOf(page->rowAction(3, u"Edit"_s)), u"edit"_s);
    EXPECT_EQ(app_icon::iconNameOf(page->rowAction(3, u"Delete"_s)), u"delete"_s);

    // The row's actions exist without the pointer, as the checks above show, but the click needs a
    // visible button. The mouse is moved onto the row first and the star is waited for.
    QTest::mouseMove(page->rowFor(3), page->rowFor(3)->rect().center());
    ASSERT_TRUE(waitUntil([&] { return page->rowAction(3, u"Set as default"_s)->isVisible(); }));
    click(page->rowAction(3, u"Set as default"_s));
    ASSERT_TRUE(waitUntil([&] { return !saves(S::leadStage).isEmpty(); }));
    const QJsonArray saved = saves(S::leadStage).last().json.toArray();
    // One save has to carry both halves of the change: "New" at index 1 gives up the default and
    // "Contacted" at index 2 takes it. Checking only the new default would let a list with two
    // defaults pass.
    EXPECT_FALSE(saved.at(1).toObject().value(u"is_default"_s).toBool());
    EXPECT_TRUE(saved.at(2).toObject().value(u"is_default"_s).toBool());
    EXPECT_TRUE(toasts().isEmpty()) << "making an entry the default tells nothing";
    delete page;
}

TEST_F(CustomizationPagesTest, DesktopDeleteAsksFirst)
{
    serve(S::dealType, optionList({u"New"_s, u"Renewal"_s}));
    auto *page = show<SubCategoryPageDesktop>(S::dealType, C::deals);
    // The task stays open until the alert is answered, so it is held here, the button is clicked,
    // and only then is it run to its end. Running it before the click would wait for an answer
    // that nobody gives.
    auto cancelled = page->confirmDelete(SubCategoryController::ensureRegistered().allItems.at(1));
    QWidget *alert = waitFor<QWidget>(u"deleteItemAlert"_s);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->findChild<QLabel *>(u"text"_s)->text(), u"Delete \"Renewal\"? This cannot be undone."_s);
    click(alert->findChild<QPushButton *>(u"cancel"_s));
    runTask(std::move(cancelled));
    EXPECT_EQ(page->rowLabels().size(), 2);

    auto confirmed = page->confirmDelete(SubCategoryController::ensureRegistered().allItems.at(1));
    // Waiting for exactly one alert makes sure that the cancelled one and the new one are not both
    // there when "delete" is clicked.
    ASSERT_TRUE(waitUntil([&] { return window->findChildren<QWidget *>(u"deleteItemAlert"_s).size() == 1; }));
    click(window->findChildren<QWidget *>(u"deleteItemAlert"_s).last()->findChild<QPushButton *>(u"delete"_s));
    runTask(std::move(confirmed));
    // There is no wait here: when the confirmed task has ended, the save must already be on
    // record. Exactly one also proves that the cancelled attempt sent nothing.
    ASSERT_EQ(saves(S::dealType).size(), 1) << "saved at once";
    EXPECT_EQ(labelsOf(saves(S::dealType).first().json), QStringList{u"New"_s});
    ASSERT_TRUE(waitUntil([&] { return toasts().contains(u"Success: Deleted successfully"_s); }));
    delete page;
}

TEST_F(CustomizationPagesTest, DesktopImportMappingsAndAnotherListStillHeld)
{
    serve(S::dealType, optionList({u"New"_s}));
    // Loads another list first, so the shared controller already holds Deal Type entries when the
    // import mappings page opens.
    runTask(SubCategoryController::ensureRegistered().loadData(S::dealType, C::deals));
    backend.answer("GET", u"/contacts/contact_import_mapping/"_s,
                   loopback::Answer::json(optionList({u"First Name"_s})).withDelay(std::chrono::milliseconds(200)));
    // Built by hand instead of through show(), which would wait for the load to finish. The 200 ms
    // answer keeps the load open long enough to see what the page shows meanwhile.
    auto *page = new SubCategoryPageDesktop(S::bulkImportMappings, C::contacts, window.get());
    page->show();
    EXPECT_FALSE(page->showsSkeleton()) << "the panel with its spinner while another list is held";
    EXPECT_TRUE(page->showsSpinner());
    ASSERT_TRUE(waitUntil([&] { return page->rowLabels() == QStringList{u"First Name"_s}; }));
    EXPECT_FALSE(page->addButton());
    EXPECT_TRUE(page->rowAction(1, u"Edit"_s) && page->rowAction(1, u"Delete"_s)
                && page->rowAction(1, u"Set as default"_s));
    delete page;

    backend.answer("GET", u"/tasks/status/"_s,
                   loopback::Answer::json(QJsonArray()).withDelay(std::chrono::milliseconds(200)));
    // Here the controller already holds this same list, and it is empty, when the page opens. That
    // is the contrast with the first half: the page then shows its skeleton while loading instead
    // of the panel with a spinner.
    runTask(SubCategoryController::ensureRegistered().loadData(S::status, C::tasks));
    page = new SubCategoryPageDesktop(S::status, C::tasks, window.get());
    page->show();
    EXPECT_TRUE(page->showsSkeleton());
    ASSERT_TRUE(waitUntil([&] { return page->showsEmptyText(); }));
    EXPECT_EQ(page->emptyText(), u"No task status yet."_s);
    delete page;
}

// A refused load never reads as an empty list: both pages show the kit's
// failure with the reason and Retry (no "No ... yet.", no empty state, no
// Add), and Retry loads the list again.
TEST_F(CustomizationPagesTest, AFailedLoadShowsTheFailureWithRetryOnBothPages)
{
    // Shared by both pages, which name their empty state differently, so that question is passed
    // in as a function. It deletes the page at the end, so the caller must not use the page
    // afterwards. An ASSERT that fails in here ends only this function, and the test goes on with
    // the next page.
    const auto check = [&](auto *page, const auto &showsEmpty, const QString &shot) {
        auto *panel = page->template findChild<DtLoadErrorPanel *>(u"optionListFailure"_s);
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->isVisibleTo(page)) << shot.toStdString();
        EXPECT_EQ(panel->title(), u"Could not load task status"_s);
        EXPECT_EQ(panel->reason(), u"lists down"_s);
        EXPECT_FALSE(showsEmpty()) << shot.toStdString();
        saveShot(*window, u"customization"_s, shot);

        // The good answer has to be in place before Retry is clicked, or the second load would be
        // refused like the first.
        serve(S::status, optionList({u"Open"_s}));
        panel->retryButton()->click();
        ASSERT_TRUE(waitUntil([&] { return page->rowLabels() == QStringList{u"Open"_s}; })) << shot.toStdString();
        EXPECT_FALSE(panel->isVisibleTo(page));
        delete page;
    };
    backend.answer("GET", u"/tasks/status/"_s, loopback::Answer::detail(500, u"lists down"_s));
    auto *desktop = show<SubCategoryPageDesktop>(S::status, C::tasks);
    EXPECT_FALSE(desktop->addButton());
    check(desktop, [&] { return desktop->showsEmptyText(); }, u"desktop_load_failure"_s);

    // The window is narrowed before the page is opened, because show() takes the page's size from
    // it.
    window->resize(390, 844);
    // The check on the desktop page ended with a working answer for this list, so the refusal has
    // to be set again for the small page.
    backend.answer("GET", u"/tasks/status/"_s, loopback::Answer::detail(500, u"lists down"_s));
    auto *small = show<SubCategoryPage>(S::status, C::tasks);
    EXPECT_FALSE(small->showsAddButton());
    check(small, [&] { return small->showsEmptyState(); }, u"small_load_failure"_s);
}

TEST_F(CustomizationPagesTest, DesktopDialogNeedsALabelAndTellsTheOutcome)
{
    serve(S::priority, optionList({u"Low"_s}));
    auto *page = show<SubCategoryPageDesktop>(S::priority, C::tasks);
    auto adding = SubCategoryItemAddDesktop::open(page);
    SubCategoryItemAddDesktop *dialog = waitFor<SubCategoryItemAddDesktop>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->previewText(), u"Label preview"_s);
    // These blanks stay in the field, so after the next typing it holds "   High ". The preview
    // and the saved label must both be "High", without the blanks on either side.
    QTest::keyClicks(dialog->labelField(), u"   "_s);
    EXPECT_FALSE(dialog->canSubmit());
    EXPECT_TRUE(dialog->submitButton()->isDisabledLook());
    QTest::keyClicks(dialog->labelField(), u"High "_s);
    EXPECT_EQ(dialog->previewText(), u"High"_s);
    click(dialog->swatch(0));
    QTest::qWait(200);
    shot(window.get(), u"sub_category_item_add_desktop"_s);
    click(dialog->submitButton());
    runTask(std::move(adding));
    ASSERT_EQ(saves(S::priority).size(), 1);
    // The new entry is added after "Low", so it is found at index 1 of the saved list.
    const QJsonObject added = saves(S::priority).first().json.toArray().at(1).toObject();
    EXPECT_EQ(added.value(u"label"_s).toString(), u"High"_s);
    EXPECT_EQ(added.value(u"color"_s).toString(), u"#B91C1C"_s);
    EXPECT_EQ(toasts(), QStringList{u"Success: Option added"_s});
    delete page;
}

TEST_F(CustomizationPagesTest, ClosingAPageSendsTheChangeStillWaiting)
{
    platform::ManualClock clock; // the sync's own delay never runs out here
    serve(S::dealPriority, optionList({u"Low"_s, u"High"_s}));
    auto *page = show<SubCategoryPageDesktop>(S::dealPriority, C::deals);
    // Reports a move of the second row to the top directly, in place of a mouse drag. "Low",
    // "High" becomes "High", "Low", the order the save has to carry.
    page->rows()->moved(1, 0);
    EXPECT_TRUE(SubCategoryController::ensureRegistered().hasPendingSync());
    // With the clock standing still, closing the page is the only thing left that can send the new
    // order. The check above makes sure that the change was still waiting up to here.
    delete page;
    ASSERT_TRUE(waitUntil([&] { return saves(S::dealPriority).size() == 1; }));
    EXPECT_EQ(labelsOf(saves(S::dealPriority).first().json), (QStringList{u"High"_s, u"Low"_s}));
}

// The "Add" entry of an option chip works on the chip's own list: after a
// visit to Deal Stage, adding "Busy" from a call-status chip loads Call
// Status first and saves it there. An add sheet never writes into another
// list the shared controller holds.
TEST_F(CustomizationPagesTest, AChipsAddEntryLoadsItsOwnListFirst)
{
    registerListsSheetsFeature();
    serve(S::dealStage, optionList({u"Won"_s}));
    serve(S::callStatus, optionList({u"Connected"_s}));
    // Opens the page and closes it straight away. The shared controller outlives the page and
    // keeps Deal Stage as its list, which the next line makes sure of, since the rest of the test
    // depends on it.
    delete show<SubCategoryPage>(S::dealStage, C::deals);
    ASSERT_EQ(SubCategoryController::ensureRegistered().type(), S::dealStage);

    PriorityDropdown::Settings settings;
    settings.category = u"contacts"_s;
    settings.subCategory = CustomizationSubCategoryExt::name(S::callStatus);
    auto *chip = new PriorityDropdown(settings, window.get());
    int reloads = 0;
    chip->setAfterAdd([&] { ++reloads; });
    auto adding = chip->choose(PriorityDropdown::kAddValue);
    SubCategoryItemAdd *sheet = waitFor<SubCategoryItemAdd>();
    ASSERT_TRUE(sheet);
    // The sheet may appear only after the controller has changed to the chip's list. From here on
    // a submit goes to Call Status.
    EXPECT_EQ(SubCategoryController::ensureRegistered().type(), S::callStatus);
    QTest::keyClicks(sheet->labelField()->editor(), u"Busy"_s);
    click(sheet->submitButton());
    runTask(std::move(adding));
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(saves(S::dealStage).isEmpty());
    ASSERT_EQ(saves(S::callStatus).size(), 1);
    // A save sends the whole list, so "Connected" has to be in it along with "Busy". Had the list
    // not been loaded first, the save would have gone out without the existing entry.
    EXPECT_EQ(labelsOf(saves(S::callStatus).first().json), (QStringList{u"Connected"_s, u"Busy"_s}));
    EXPECT_TRUE(toasts().contains(u"Success: Call Status added successfully"_s));

    // The controller holds Deal Stage again: a Call Status sheet refuses.
    delete show<SubCategoryPage>(S::dealStage, C::deals);
    // Opened directly and not through the chip, so nothing loads Call Status beforehand and the
    // controller still holds Deal Stage when the sheet is submitted.
    auto refused = SubCategoryItemAdd::show(window.get(), S::callStatus);
    sheet = waitFor<SubCategoryItemAdd>();
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->labelField()->editor(), u"Later"_s);
    click(sheet->submitButton());
    QCoreApplication::processEvents();
    EXPECT_TRUE(saves(S::dealStage).isEmpty());
    // Still the one save from the first half. Together with the empty record for Deal Stage it
    // shows that "Later" was written to neither list.
    EXPECT_EQ(saves(S::callStatus).size(), 1);
    EXPECT_TRUE(toasts().contains(u"Error: Call Status options could not be loaded. Please try again."_s))
        << toasts().join(u'|').toStdString();
    delete chip;
}
