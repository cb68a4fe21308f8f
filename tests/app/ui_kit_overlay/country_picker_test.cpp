/*
 * Drives the country drawer the way a user does, in a window with an overlay layer and a clock
 * moved by hand. The tests open it, let settle() finish the slide, then type or click and read the
 * shown countries. A choice leaves through a callback or an awaited task, and both are tested, as
 * is closing without a choice. Rows are found by position, so shownCountries() and the list model
 * must keep one order.
 */
#include "app/ui_kit/overlay/country_picker_drawer.h"
#include "tests/app/ui_kit_overlay/overlay_fixture.h"
#include "tests/support/shown_icons.h"
#include "tests/support/task_runner.h"

#include <QLineEdit>
#include <QListView>

namespace {

QStringList namesOf(const QList<Country> &countries)
{
    QStringList names;
    for (const Country &c : countries)
        names << c.name;
    return names;
}

class CountryDrawerTest : public OverlayTest
{
protected:
    // Returns null unless exactly one drawer is visible, so the caller must assert before using
    // it.
    CountryPickerDrawer *openDrawer(std::function<void(const Country &)> onSelect = {})
    {
        showCountryPickerDrawer(window.get(), std::move(onSelect));
        settle();
        const QList<CountryPickerDrawer *> drawers = visibleInWindow<CountryPickerDrawer>();
        return drawers.size() == 1 ? drawers.first() : nullptr;
    }

    // Clicks the row of `name` among the rows shown.
    void clickRow(CountryPickerDrawer *drawer, const QString &name)
    {
        const int row = int(namesOf(drawer->shownCountries()).indexOf(name));
        // A failed assertion here leaves just this helper; the calling test goes on.
        ASSERT_GE(row, 0) << name.toStdString();
        QListView *list = drawer->listView();
        const QModelIndex index = list->model()->index(row, 0);
        // A row outside the view has a rectangle beyond the viewport, and the click would miss it.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
};

TEST_F(CountryDrawerTest, ListsEveryCountryByNameAtTheRightEdge)
{
    CountryPickerDrawer *drawer = openDrawer();
    ASSERT_TRUE(drawer);
    const QStringList names = namesOf(drawer->shownCountries());
    ASSERT_EQ(names.size(), 246);
    EXPECT_EQ(names.first(), QStringLiteral("Afghanistan"));
    // Å lies after Z in code point order, so the list ends with Åland instead of filing it under
    // A.
    EXPECT_EQ(names.mid(names.size() - 3), (QStringList{"Zambia", "Zimbabwe", QString::fromUtf8("Åland Islands")}));

    const QRect panel = geometryInWindow(drawer);
    EXPECT_EQ(panel.width(), 360);
    // QRect::right() is left + width - 1, hence the + 1: the panel spans 920 to 1279.
    EXPECT_EQ(panel.right() + 1, window->width());
    EXPECT_EQ(panel.height(), window->height());
    EXPECT_TRUE(drawer->searchInput()->hasFocus());
    EXPECT_EQ(drawer->searchInput()->placeholderText(), QStringLiteral("Search country or dial code..."));
    EXPECT_TRUE(test_support::findIcon(drawer, QStringLiteral("close")));
    EXPECT_TRUE(test_support::findIcon(drawer->searchInput(), QStringLiteral("search")));
    screenshot(QStringLiteral("country_drawer"));
}

TEST_F(CountryDrawerTest, SearchesNamesInAnyCaseAndCodesAsTyped)
{
    CountryPickerDrawer *drawer = openDrawer();
    ASSERT_TRUE(drawer);
    QTest::keyClicks(drawer->searchInput(), QStringLiteral("91"));
    QList<Country> shown = drawer->shownCountries();
    EXPECT_TRUE(namesOf(shown).contains(QStringLiteral("India")));
    for (const Country &c : shown)
        EXPECT_TRUE(c.dialCode.contains(QStringLiteral("91"))) << c.name.toStdString();

    // The dial codes searched have no plus and the search text is not stripped of it, so +91 finds
    // nothing where 91 found India.
    drawer->searchInput()->setText(QStringLiteral("+91"));
    EXPECT_TRUE(drawer->shownCountries().isEmpty());

    drawer->searchInput()->setText(QStringLiteral("ind"));
    const QStringList lower = namesOf(drawer->shownCountries());
    EXPECT_TRUE(lower.contains(QStringLiteral("India")));
    EXPECT_TRUE(lower.contains(QStringLiteral("Indonesia")));
    EXPECT_TRUE(lower.contains(QStringLiteral("British Indian Ocean Territory")));
    for (const QString &name : lower)
        EXPECT_TRUE(name.contains(QStringLiteral("ind"), Qt::CaseInsensitive)) << name.toStdString();
    drawer->searchInput()->setText(QStringLiteral("IND"));
    EXPECT_EQ(namesOf(drawer->shownCountries()), lower);

    drawer->searchInput()->clear();
    EXPECT_EQ(drawer->shownCountries().size(), 246);
    screenshot(QStringLiteral("country_drawer_search"));
}

TEST_F(CountryDrawerTest, APickGoesToTheCallerBeforeTheDrawerCloses)
{
    std::optional<Country> chosen;
    // -1 stands for a callback that did not run; the count is taken inside the callback to prove
    // the drawer was still open then.
    int layersWhenChosen = -1;
    CountryPickerDrawer *drawer = openDrawer([&](const Country &c) {
        chosen = c;
        layersWhenChosen = host->layerCount();
    });
    ASSERT_TRUE(drawer);
    QTest::keyClicks(drawer->searchInput(), QStringLiteral("jama"));
    clickRow(drawer, QStringLiteral("Jamaica"));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->dialCode, QStringLiteral("1876"));
    EXPECT_EQ(layersWhenChosen, 1);
    // No settle() comes before this: the layer leaves the count with the click, without the clock
    // moving.
    EXPECT_EQ(host->layerCount(), 0);
}

TEST_F(CountryDrawerTest, TheAsyncFormCompletesWithThePickOrWithNone)
{
    {
        // The task is held while the test clicks; runTask() then collects the result.
        auto task = showCountryPickerDrawerAsync(window.get());
        settle();
        CountryPickerDrawer *drawer = visibleInWindow<CountryPickerDrawer>().value(0);
        ASSERT_TRUE(drawer);
        clickRow(drawer, QStringLiteral("Canada"));
        const std::optional<Country> picked = runTask(std::move(task));
        ASSERT_TRUE(picked.has_value());
        EXPECT_EQ(picked->code, QStringLiteral("CA"));
    }
    // Lets the first drawer go, because the loop takes the first visible drawer it finds.
    settle();
    // Closed by the cross, and by a tap on the dimmed area: no choice.
    for (const bool byBarrier : {false, true}) {
        bool called = false;
        auto task = showCountryPickerDrawerAsync(window.get());
        settle();
        CountryPickerDrawer *drawer = visibleInWindow<CountryPickerDrawer>().value(0);
        ASSERT_TRUE(drawer);
        QObject::connect(drawer, &CountryPickerDrawer::picked, [&] { called = true; });
        // The panel begins at x = 1280 - 360 = 920, so x = 200 falls on the dimmed area.
        if (byBarrier)
            clickAt(QPoint(200, 300));
        else
            click(drawer->closeButton());
        EXPECT_FALSE(runTask(std::move(task)).has_value());
        EXPECT_FALSE(called);
        settle();
        EXPECT_TRUE(visibleInWindow<CountryPickerDrawer>().isEmpty());
    }
}

TEST_F(CountryDrawerTest, NothingOpensWithoutAnOverlay)
{
    // No overlay host is installed on this window, and the task must still complete, or the caller
    // would wait for ever.
    QWidget bare;
    EXPECT_FALSE(runTask(showCountryPickerDrawerAsync(&bare)).has_value());
    EXPECT_TRUE(bare.findChildren<CountryPickerDrawer *>().isEmpty());
}

} // namespace
