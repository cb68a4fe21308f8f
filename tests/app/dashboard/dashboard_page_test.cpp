// The desktop dashboard: its colour and text rules, and the page over the
// sample backend's seeded records (sections, filter, reset, task chips).

#include "tests/app/core/data_layer_fixture.h"
#include "tests/app/core/sample_backend_fixture.h"
#include "tests/support/app_look.h"
#include "tests/support/readability.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "tests/support/test_clock.h"
#include "tests/support/page_window.h"

#include "app/dashboard/dashboard_controller.h"
#include "app/dashboard/desktop/dashboard_date_filter_popup.h"
#include "app/dashboard/desktop/dashboard_screen_desktop.h"
#include "app/ui_kit/widgets/soft_shadow.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/overlay/overlay_host.h"

#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Checks the desktop dashboard on two levels: the colour and text rules as plain function calls,
// then the whole page in a window over the sample backend. The page tests share a fixture that
// sets up the backend before the window and takes the window down before the locator is reset.
// Each of them adds a page to the window's layout, shows it and drives it through its controller,
// its buttons or the filter popup. Loads run asynchronously, so a test waits for the loading flags
// to drop before it reads what a load brings.
TEST(DashboardLooks, GreetingStagesSourcesAvatarsAndChips)
{
    using namespace dashboard_looks;
    // The hours sit on the borders: 11 is still morning, 12 is already afternoon and 17 is already
    // evening. Anything the greeting puts before these words is left unchecked.
    EXPECT_TRUE(greeting(11).endsWith(u"Good Morning"_s));
    EXPECT_TRUE(greeting(12).endsWith(u"Good Afternoon"_s));
    EXPECT_TRUE(greeting(17).endsWith(u"Good Evening"_s));
    // The first name wins once trimmed, a blank one counts as none, the second name comes next,
    // and "Master" stands in when both are blank.
    EXPECT_EQ(greetingName(u"  "_s, u"  "_s), u"Master"_s);
    EXPECT_EQ(greetingName(u" Sam Rivera "_s, u"x"_s), u"Sam Rivera"_s);
    EXPECT_EQ(greetingName(QString(), u"sam"_s), u"sam"_s);
    EXPECT_EQ(stageColor(u"Closed Deals"_s), QColor(0x50E3C2));
    EXPECT_EQ(stageColor(u"Won"_s), QColor(0x677489));
    // The name changes along with the colour: "Manually" is shown as "Manual", the text the legend
    // is searched for in the page test below.
    EXPECT_EQ(sourceLook(u"Manually"_s), std::make_pair(u"Manual"_s, QColor(0xF5A623)));
    EXPECT_EQ(sourceLook(u"LinkedIn"_s), std::make_pair(u"LinkedIn"_s, QColor(0x677489)));
    // The colour follows the id's remainder by 5: 7 leaves 2 and 10 leaves 0. In C++ -3 % 5 is -3,
    // so a negative id has to be wrapped up to 2 before it can index a colour, which gives it the
    // colour of 7.
    EXPECT_EQ(avatarColor(7), QColor(0x4A90E2));
    EXPECT_EQ(avatarColor(10), QColor(0x50E3C2));
    EXPECT_EQ(avatarColor(-3), QColor(0x4A90E2)) << "-3 modulo 5 is 2";
    EXPECT_EQ(winRateColor(75.0), QColor(0x50E3C2));
    EXPECT_EQ(winRateColor(49.9), QColor(0xE74C3C));
    // Underscores and hyphens both separate words and each word gets a capital; a null status
    // still yields a text to show.
    EXPECT_EQ(humaniseTask(u"to_do"_s), u"To Do"_s);
    EXPECT_EQ(humaniseTask(u"in-progress"_s), u"In Progress"_s);
    EXPECT_EQ(humaniseTask(QString()), u"Unknown"_s);
    EXPECT_EQ(priorityColor(u"HIGH"_s), QColor(0xE74C3C));
}

namespace {

class DashboardPageTest : public OnSampleBackend<DataLayerTest>, protected PageWindow
{
protected:
    void SetUp() override
    {
        // The backend has to stand before the window, since a page put into the window starts
        // asking for data.
        OnSampleBackend<DataLayerTest>::SetUp();
        openPageWindow(QSize(1400, 900), Margins::style);
    }

    void TearDown() override
    {
        // The window closes first, so the page is gone before the locator drops the objects it
        // works with.
        closePageWindow();
        platform::Locator::instance().reset();
        // Runs the event loop for a moment so that pending events and deferred deletes are handled
        // while the data layer still exists.
        QTest::qWait(5);
        OnSampleBackend<DataLayerTest>::TearDown();
    }

    // Searches the whole tree under the window by object name, so labels that are hidden are
    // included too.
    QStringList texts(const QString &name) const
    {
        QStringList out;
        for (const QLabel *label : window->findChildren<QLabel *>(name))
            out.append(label->text());
        return out;
    }

};

} // namespace

TEST_F(DashboardPageTest, SectionsOverTheSeededRecordsAndTheFilter)
{
    // No delete is needed: adding the page to the layout makes it a child of the window, which
    // destroys it.
    auto *page = new DashboardScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    DashboardController &c = page->controller();
    // The five sections have a loading flag each, and one may finish long before another, so all
    // five must be down before the counts below mean anything.
    ASSERT_TRUE(waitUntil([&] {
        return !c.isStatsLoading() && !c.isPipelineLoading() && !c.isSourcesLoading() && !c.isTeamLoading()
               && !c.isTasksLoading();
    }));
    ASSERT_TRUE(c.stats().has_value());
    EXPECT_GT(c.stats()->contacts.total, 0);
    EXPECT_NE(window->findChild<QWidget *>(u"stat_Contacts"_s), nullptr);
    // The list takes its element type from the first entry, which is why that one spells out
    // std::pair and the others can be bare braces.
    for (const auto &[card, icon] : {std::pair{u"stat_Contacts"_s, u"contact_tab"_s}, {u"stat_Leads"_s, u"lead_tab"_s},
                                     {u"stat_Deals"_s, u"deal_tab"_s}, {u"stat_Companies"_s, u"company_border"_s}})
        EXPECT_TRUE(test_support::findIcon(window->findChild<QWidget *>(card), icon)) << card.toStdString();
    EXPECT_TRUE(test_support::findIcon(window.get(), u"task"_s)) << "the New Task quick action";
    EXPECT_TRUE(test_support::findIcon(window->findChild<QWidget *>(u"quick_New Task"_s), u"forward_arrow"_s));
    EXPECT_TRUE(test_support::findIcon(page->resetButton(), u"close"_s));
    EXPECT_EQ(window->findChildren<QWidget *>(u"funnelRow"_s).size(), 5);
    EXPECT_TRUE(texts(u"sourceName"_s).contains(u"Manual"_s));
    EXPECT_TRUE(texts(u"sourceName"_s).contains(u"LinkedIn"_s));
    // Rows shown and members counted differ: the card draws 5 rows while the total is 25. The
    // reload at the end of this test fills the controller's list with 20.
    EXPECT_EQ(window->findChildren<QWidget *>(u"teamRow"_s).size(), 5);
    EXPECT_EQ(c.totalTeamMembers(), 25);
    EXPECT_FALSE(page->resetButton()->isVisible());
    QCoreApplication::processEvents();
    saveSettledShot(*window, u"boards"_s, u"dashboard_desktop"_s);

    DashboardDateFilter year;
    year.type = u"year"_s;
    year.startDate = QDate(2000, 1, 1);
    year.endDate = QDate(2000, 12, 31);
    year.label = u"2000"_s;
    // The filter is applied by a coroutine, so runTask drives it to its end; the flags are then
    // waited for before the new counts are read.
    runTask(c.applyDateFilter(year));
    ASSERT_TRUE(waitUntil([&] { return !c.isStatsLoading() && !c.isPipelineLoading() && !c.isSourcesLoading(); }));
    EXPECT_EQ(c.stats()->contacts.total, 0) << "nothing was made in 2000";
    EXPECT_TRUE(page->resetButton()->isVisible());
    EXPECT_TRUE(page->filterButton()->text().contains(u"2000"_s));
    ASSERT_TRUE(waitUntil([&] { return !window->findChildren<QLabel *>().isEmpty() && !c.isSourcesLoading(); }));
    runTask(c.clearDateFilter());
    EXPECT_TRUE(page->filterButton()->text().contains(u"Default"_s));
    EXPECT_FALSE(page->resetButton()->isVisible());

    // Pulling the page down reloads the sections.
    ASSERT_TRUE(waitUntil([&] { return !c.isStatsLoading() && !c.isTeamLoading(); }));
    auto *pull = page->findChild<AppSmartRefresh *>();
    ASSERT_NE(pull, nullptr);
    // Emptied by hand, so the 20 members expected below can come from nothing but the reload.
    c.teamMembers.clear();
    // Goes 10 past the threshold, and it is the release after it that lets the reload start.
    pull->pullDown(AppSmartRefresh::kThreshold + 10);
    pull->releasePull();
    EXPECT_TRUE(waitUntil([&] { return c.teamMembers.size() == 20 && !c.isTeamLoading(); }));
}

TEST_F(DashboardPageTest, TheFilterPanelOpensUnderItsButtonAndHandsBackAMonth)
{
    auto *page = new DashboardScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    // The positions compared below are settled only once the window is on screen and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QPushButton *button = page->filterButton();

    // The call runs as far as opening the panel before it returns, so the panel can be looked up
    // at once. The task stays pending until the panel closes and then hands back the choice.
    auto closing = showDashboardDateFilter(button, DashboardDateFilter{});
    auto *panel = window->findChild<DashboardDateFilterPopup *>();
    ASSERT_NE(panel, nullptr);
    // Both corners are mapped into window coordinates, as the button and the panel have different
    // parents. The panel's top is to lie 8 below the button's bottom edge.
    const QPoint buttonRight = button->mapTo(window.get(), QPoint(button->width(), button->height()));
    const QPoint panelTopRight = panel->mapTo(window.get(), QPoint(panel->width(), 0));
    EXPECT_EQ(panelTopRight.x(), buttonRight.x()) << "the panel's right edge is the button's";
    EXPECT_EQ(panelTopRight.y(), buttonRight.y() + 8);
    panel->findChild<QPushButton *>(u"closeFilter"_s)->click();
    // Closing without a choice ends the task with an empty optional, which a caller can tell from
    // a chosen filter.
    EXPECT_FALSE(runTask(std::move(closing)).has_value());

    auto choosing = showDashboardDateFilter(button, DashboardDateFilter{});
    panel = nullptr;
    // The panel closed above may still be in the tree, so a plain search could return it; the
    // visible one is the new one.
    ASSERT_TRUE(waitUntil([&] {
        for (auto *p : window->findChildren<DashboardDateFilterPopup *>())
            if (p->isVisible())
                panel = p;
        return panel != nullptr;
    }));
    panel->switchMode(dashboard_periods::Mode::monthly);
    // The months count from zero, so at(2) is March, which gives the label "Mar 2025" checked
    // below.
    panel->select(dashboard_periods::monthsOf(2025).at(2));
    panel->applyButton()->click();
    const auto chosen = runTask(std::move(choosing));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->label, u"Mar 2025"_s);
    EXPECT_EQ(chosen->type, u"month"_s);
}

namespace {

// Where a button draws its label: the contents box after the padding, less
// the icon in front of it.
QRect dashLabelArea(QPushButton &button)
{
    // initFrom fills in the state, rectangle, palette and font of a plain widget; the text, icon
    // and icon size are the button's own and have to be copied by hand.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QRect area = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    // The icon's pixels would otherwise count as text in the contrast measurement. An icon 16 wide
    // moves the left edge by 16 + 4 = 20.
    if (!button.icon().isNull())
        area.setLeft(area.left() + button.iconSize().width() + 4);
    return area;
}

// Two separate demands: the whole text has room in the button, and the drawn label reaches a
// contrast of at least 3 within its own area. Both are soft checks, so one unreadable button
// doesn't hide the next.
void expectReadable(QPushButton &button)
{
    const std::string name = button.objectName().toStdString() + " \"" + button.text().toStdString() + "\"";
    EXPECT_TRUE(textFitsButton(button)) << name;
    EXPECT_GE(drawnContrast(button, dashLabelArea(button)), 3.0) << name;
}

} // namespace

// In the application's look at 1280 x 720: the header's buttons, with a
// filter set and without, the task chips and the popup's pills read, and the
// legend cuts what it cannot show with an ellipsis.
TEST_F(DashboardPageTest, HeaderChipsAndLegendReadInTheApplicationsLook)
{
    // Set before the page is made and kept to the end of the test, so everything built and
    // measured here has the application's look.
    AppLookForTest look(window.get());
    window->resize(1280, 720);
    auto *page = new DashboardScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    DashboardController &c = page->controller();
    // Used again after each filter below, so the readings there are also taken from a page at
    // rest.
    const auto settled = [&] {
        return !c.isStatsLoading() && !c.isPipelineLoading() && !c.isSourcesLoading() && !c.isTeamLoading()
               && !c.isTasksLoading();
    };
    ASSERT_TRUE(waitUntil(settled));
    QCoreApplication::processEvents();
    auto *analytics = window->findChild<QPushButton *>(u"dailyAnalytics"_s);
    ASSERT_NE(analytics, nullptr);
    expectReadable(*analytics);
    expectReadable(*page->filterButton());
    // Without this check a page with no priority chips would pass the loop unseen.
    ASSERT_FALSE(window->findChildren<QPushButton *>(u"priorityChip"_s).isEmpty());
    for (QPushButton *chip : window->findChildren<QPushButton *>(u"priorityChip"_s)) {
        expectReadable(*chip);
        EXPECT_NE(test_support::findIcon(chip, u"arrow_down"_s), nullptr) << "the chip's arrow";
    }
    for (QPushButton *chip : window->findChildren<QPushButton *>(u"statusChip"_s))
        expectReadable(*chip);
    // The doughnut draws itself in; the picture waits until it is whole.
    if (!shotsFolder(u"boards"_s).isEmpty())
        QTest::qWait(1700);
    saveShot(*window, u"boards"_s, u"dashboard_1280"_s);

    // Every card stands on a light shadow, 14 apart; recent tasks is one
    // card of the row above wide and sits under the quick actions.
    const auto card = [&](const QString &name) { return window->findChild<QWidget *>(name); };
    // The cards have different parents, so their own x values can't be compared; window
    // coordinates can.
    const auto left = [&](QWidget *w) { return w->mapTo(window.get(), QPoint()).x(); };
    for (const QString &name : {u"stat_Contacts"_s, u"pipelineCard"_s, u"sourcesCard"_s, u"quickActionsCard"_s,
                                u"teamCard"_s, u"tasksCard"_s}) {
        ASSERT_NE(card(name), nullptr) << name.toStdString();
        EXPECT_NE(qobject_cast<SoftShadowFrame *>(card(name)->parentWidget()), nullptr) << name.toStdString();
    }
    // The gap is what remains between the two left edges after the first card's width: edges at 20
    // and 434 with a width of 400 leave 14.
    EXPECT_EQ(left(card(u"sourcesCard"_s)) - left(card(u"pipelineCard"_s)) - card(u"pipelineCard"_s)->width(), 14);
    EXPECT_EQ(left(card(u"tasksCard"_s)), left(card(u"quickActionsCard"_s)));
    EXPECT_EQ(card(u"tasksCard"_s)->width(), card(u"quickActionsCard"_s)->width());
    EXPECT_EQ(left(card(u"teamCard"_s)), left(card(u"pipelineCard"_s)));

    // The legend's names: whole where they fit, else cut with "…" and whole
    // in the tooltip. A narrow window leaves the legend little room.
    window->resize(760, 720);
    // The resize reaches the labels through layout events, which must be handled before their
    // widths are read.
    QCoreApplication::processEvents();
    const QList<ElidedLabel *> names = window->findChildren<ElidedLabel *>(u"sourceName"_s);
    ASSERT_FALSE(names.isEmpty());
    int cut = 0;
    for (ElidedLabel *name : names) {
        EXPECT_EQ(name->toolTip(), name->text());
        const QString shown = name->shownText();
        // Measured with the label's own font against the room it really has, so an ellipsis that
        // itself runs over the edge fails too.
        EXPECT_LE(name->fontMetrics().horizontalAdvance(shown), name->contentsRect().width()) << shown.toStdString();
        if (shown != name->text()) {
            ++cut;
            EXPECT_TRUE(shown.endsWith(u"\u2026"_s)) << shown.toStdString();
        }
    }
    // Keeps the test honest: if every name fitted at this width, the ellipsis check above would
    // never run.
    EXPECT_GT(cut, 0) << "the narrow legend cuts at least one name";
    saveShot(*window, u"boards"_s, u"dashboard_760"_s);
    window->resize(1280, 720);

    struct Case {
        const char *what;
        QString type, label;
    };
    // Both cases use the same dates, 8 to 14 March; only the type and the label change, and it is
    // the label that the button must show and fit.
    for (const Case &f : {Case{"a week", u"week"_s, u"Week 2 (08-14)"_s}, Case{"a month", u"month"_s, u"Mar 2026"_s}}) {
        DashboardDateFilter filter;
        filter.type = f.type;
        filter.startDate = QDate(2026, 3, 8);
        filter.endDate = QDate(2026, 3, 14);
        filter.label = f.label;
        runTask(c.applyDateFilter(filter));
        ASSERT_TRUE(waitUntil(settled));
        QCoreApplication::processEvents();
        EXPECT_EQ(page->filterButton()->text(), f.label) << f.what;
        EXPECT_TRUE(page->filterButton()->activeLook());
        expectReadable(*page->filterButton());
        // The reset button shows only while a filter is set, so this is the place to measure it.
        expectReadable(*page->resetButton());
        expectReadable(*analytics);
    }
    saveShot(*window, u"boards"_s, u"dashboard_filtered"_s);

    // The popup's pills, in every mode; the arrow stands upside down while
    // the popup is open.
    const DashboardDateFilter before = c.dateFilter();
    page->filterButton()->click();
    DashboardDateFilterPopup *panel = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        panel = window->findChild<DashboardDateFilterPopup *>();
        return panel && panel->isVisible();
    }));
    // The arrow turns by animation, so its angle is read only after the animations have ended.
    settleAnimations();
    EXPECT_EQ(page->filterButton()->arrowTurn(), 180.0);
    for (auto mode : {dashboard_periods::Mode::weekly, dashboard_periods::Mode::monthly, dashboard_periods::Mode::annual}) {
        panel->switchMode(mode);
        QCoreApplication::processEvents();
        // The popup holds other buttons too, such as the one that closes it; the labels of the
        // current mode tell the pills from those.
        const QStringList labels = panel->optionLabels();
        int pills = 0;
        for (QPushButton *button : panel->findChildren<QPushButton *>()) {
            if (!labels.contains(button->text()) || !button->isVisible())
                continue;
            ++pills;
            expectReadable(*button);
        }
        // Proves the loop met a visible pill for each label; a mode that drew none would otherwise
        // pass.
        EXPECT_EQ(pills, labels.size());
    }
    saveShot(*window, u"boards"_s, u"dashboard_popup"_s);
    panel->findChild<QPushButton *>(u"closeFilter"_s)->click();
    settleAnimations();
    EXPECT_EQ(page->filterButton()->arrowTurn(), 0.0);
    EXPECT_EQ(c.dateFilter().label, before.label) << "closed without a choice";
}
