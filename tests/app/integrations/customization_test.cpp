// The customization index: the search over module and list names, the
// desktop grid's columns and the page that shows them.

#include "tests/support/shown_icons.h"
#include "app/integrations/customization/customization_controller.h"
#include "tests/support/screen_shots.h"
#include "app/integrations/customization/customization_screen.h"
#include "app/integrations/customization/customization_screen_desktop.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/customization/sub_category_controller.h"
#include "app/lists/customization/ui/small/sub_category_page.h"

#include "tests/support/test_clock.h"
#include "tests/support/keeps_place.h"

#include "platform/overlay/overlay_host.h"

#include "tests/app/home/home_fixture.h"

#include <QDir>
#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Checks the searchable index at three levels: the controller's filter and column arithmetic
// without a window, the desktop page of cards, and the small-screen page of folding modules. A
// query narrows filteredSections and opens the kept modules through expandedSections, and the
// pages are then read back for what they show. This helper flattens the filtered state to one line
// a module, so a whole result, order included, is compared at once.
QStringList customizationShown(const CustomizationController &ctrl)
{
    QStringList out;
    for (const CustomizationSectionData &section : ctrl.filteredSections.values()) {
        QStringList items;
        for (const CustomizationItem &item : section.items)
            items.append(item.title);
        out.append(section.title + u": "_s + items.join(u", "_s));
    }
    return out;
}

TEST(CustomizationSearchTest, ModulesAndListsMatchByName)
{
    CustomizationController ctrl;
    // This controller is made by hand, outside the locator, and the test gives it the full list to
    // start from.
    ctrl.filteredSections.assignAll(CustomizationController::allSections());
    struct Case
    {
        QString query;
        QStringList shown;
    };
    // A module whose own name matches keeps all its lists: "deal" keeps Referral Source, which
    // does not contain the word. Otherwise only the matching lists stay, as with "stage". The
    // query is trimmed and its case ignored, and "zzz" leaves no module at all.
    const QList<Case> cases{
        {u"deal"_s, {u"Deals: Deal Stage, Referral Source, Deal Type, Deal Pipeline, Deal Priority"_s}},
        {u"stage"_s, {u"Leads: Lead Stage"_s, u"Deals: Deal Stage"_s}},
        {u"call"_s, {u"Contacts: Call Remark, Call Status"_s, u"Leads: Call Remark"_s}},
        {u"  PRIORITY "_s, {u"Deals: Deal Priority"_s, u"Tasks: Priority"_s}},
        {u"zzz"_s, {}},
    };
    for (const Case &c : cases) {
        ctrl.onSearchChanged(c.query);
        EXPECT_EQ(customizationShown(ctrl), c.shown) << c.query.toStdString();
        QStringList open;
        for (const CustomizationSectionData &section : ctrl.filteredSections.values())
            open.append(section.title);
        EXPECT_EQ(ctrl.expandedSections.values(), open) << "every kept module opens";
    }
    // An empty query is not a match for everything: the four modules come back, but closed.
    ctrl.onSearchChanged(u""_s);
    EXPECT_EQ(ctrl.filteredSections.size(), 4);
    EXPECT_TRUE(ctrl.expandedSections.isEmpty());
    ctrl.toggleSection(u"Leads"_s);
    EXPECT_EQ(ctrl.expandedSections.values(), QStringList{u"Leads"_s});
    ctrl.toggleSection(u"Leads"_s);
    EXPECT_TRUE(ctrl.expandedSections.isEmpty());

    // "Call Remark" of Contacts and of Leads are different lists.
    EXPECT_NE(CustomizationController::allSections()[0].items[0].subCategory,
              CustomizationController::allSections()[1].items[0].subCategory);
}

TEST(CustomizationSearchTest, GridColumns)
{
    EXPECT_EQ(CustomizationController::gridColumns(700), 3);
    // (700 - 24) / 3.0 is about 225.33. The divisor is a double because whole-number division
    // would cut the width to 225.
    EXPECT_DOUBLE_EQ(CustomizationController::cardWidth(700), (700 - 24) / 3.0);
    EXPECT_EQ(CustomizationController::gridColumns(463), 1);
    EXPECT_EQ(CustomizationController::gridColumns(1392), 6);
    // Six columns at 1392 and still six at 3000: the extra width adds no further column.
    EXPECT_EQ(CustomizationController::gridColumns(3000), 6);
}

class CustomizationPageTest : public HomeTest
{
protected:
    void TearDown() override
    {
        // Objects held by the locator would otherwise carry a search into the next test, which
        // expects its modules closed at the start. They go before the base fixture takes down what
        // it set up.
        platform::Locator::instance().reset();
        HomeTest::TearDown();
    }
};

TEST_F(CustomizationPageTest, TheDesktopPageKeepsTheLastSearch)
{
    {
        // The scope destroys this page before the next one is built, so the remembered search
        // cannot come from its widgets.
        CustomizationScreenDesktop page;
        page.resize(1200, 800);
        // isVisible() is true only inside a shown window, so the checks on noMatch() depend on
        // this call.
        page.show();
        EXPECT_EQ(page.shownCards().size(), 14);
        EXPECT_FALSE(page.noMatch()->isVisible());
        saveShot(page, u"f37"_s, u"customization_desktop"_s);
        page.grab(); // the cards paint their pictures
        for (const QString &icon : {u"call_remarks"_s, u"bulk_import"_s, u"flow_chart"_s, u"deal_pipeline"_s, u"task_type"_s})
            EXPECT_TRUE(test_support::findIcon(&page, icon)) << "the module cards paint " << icon.toStdString();
        page.search(u"nothing like it"_s);
        EXPECT_TRUE(page.noMatch()->isVisible());
        // The query left standing when the page goes away; the second page has to start from it.
        page.search(u"stage"_s);
    }
    CustomizationScreenDesktop again;
    // Read before any search on the new page. Each entry is the module and the list, joined by a
    // slash.
    EXPECT_EQ(again.shownCards(), (QStringList{u"Leads/Lead Stage"_s, u"Deals/Deal Stage"_s}));

    // A search that draws the modules again keeps the reader's place.
    again.resize(900, 420);
    again.show();
    again.search(u"e"_s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(keepsPlace({.page = &again, .reload = [&] {
                                // A different query from the one before, so the cards really
                                // change while the place is measured.
                                again.search(u"r"_s);
                                QCoreApplication::processEvents();
                            }}));
}

// The small-screen index: a search opens the modules it keeps, a header
// folds its module, and a list opens over the index and closes back to it.
TEST_F(CustomizationPageTest, TheSmallScreenFoldsModulesAndOpensAList)
{
    QWidget window;
    window.resize(420, 860);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    platform::OverlayHost::install(&window);
    auto *screen = new CustomizationScreen;
    // The layout hands the screen to the window as its child, and the window deletes it at the end
    // of the test.
    layout->addWidget(screen);
    window.show();
    // Asks the screen for its sections at each call, since a search draws the modules again and
    // pointers kept from before could be stale.
    auto open = [&] {
        QStringList out;
        for (CustomizationSection *section : screen->sections())
            out << section->title() + (section->isOpen() ? u"+"_s : u"-"_s);
        return out;
    };
    EXPECT_EQ(open(), (QStringList{u"Contacts-"_s, u"Leads-"_s, u"Deals-"_s, u"Tasks-"_s})) << "closed at the start";
    for (const QString &symbol : {u"contacts"_s, u"money"_s, u"task"_s})
        EXPECT_TRUE(test_support::findIcon(screen, symbol)) << "a module's symbol " << symbol.toStdString();
    auto &ctrl = platform::Locator::instance().find<CustomizationController>();
    // The query goes in through the shared controller and not through a field, so the page has to
    // follow the controller's state.
    ctrl.onSearchChanged(u"stage"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(open(), (QStringList{u"Leads+"_s, u"Deals+"_s}));
    QTest::mouseClick(screen->sections().at(0)->header(), Qt::LeftButton);
    settleAnimations();
    EXPECT_EQ(open(), (QStringList{u"Leads-"_s, u"Deals+"_s}));
    EXPECT_FALSE(screen->sections().at(0)->items()->isVisible());
    // Section 1 is Deals, which was not clicked: it is still open, and the arrow of an open module
    // rests at half a turn.
    EXPECT_DOUBLE_EQ(screen->sections().at(1)->arrowTurn(), 0.5);
    saveShot(window, u"f3137"_s, u"customization_small"_s);

    // The query left Deals with Deal Stage alone, so the first tile found is the only one.
    auto *tile = screen->sections().at(1)->findChild<CustomizationTile *>();
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->text(), u"Deal Stage"_s);
    tile->click();
    // Searched from the window and not from the screen, because the list opens over the index.
    ASSERT_TRUE(waitUntil([&] { return window.findChild<SubCategoryPage *>() != nullptr; }));
    auto *list = window.findChild<SubCategoryPage *>();
    EXPECT_EQ(list->subCategory(), CustomizationSubCategory::dealStage);
    list->findChild<CustomAppBar *>()->backButton()->click();
    settleAnimations();
    // The page must be gone from the widget tree, not merely hidden, since findChild() also finds
    // hidden widgets.
    EXPECT_FALSE(window.findChild<SubCategoryPage *>()) << "back returns to the index";
    // A null string has to act like the empty query and bring back all four modules.
    ctrl.onSearchChanged(QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(open().size(), 4);

    // A search that draws the modules again keeps the reader's place.
    window.resize(420, 360);
    ctrl.onSearchChanged(u"e"_s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(keepsPlace({.page = screen, .reload = [&] {
                                ctrl.onSearchChanged(u"r"_s);
                                QCoreApplication::processEvents();
                            }}));
}

} // namespace
