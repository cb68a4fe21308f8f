// The desktop dashboard: its colour and text rules, and the page over the
// sample backend's seeded records (sections, filter, reset, task chips).

#include "tests/app/core/data_layer_fixture.h"
#include "tests/app/core/sample_backend_fixture.h"

#include "app/dashboard/dashboard_controller.h"
#include "app/dashboard/desktop/dashboard_date_filter_popup.h"
#include "app/dashboard/desktop/dashboard_screen_desktop.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/overlay/overlay_host.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TEST(DashboardLooks, GreetingStagesSourcesAvatarsAndChips)
{
    using namespace dashboard_looks;
    EXPECT_TRUE(greeting(11).endsWith(u"Good Morning"_s));
    EXPECT_TRUE(greeting(12).endsWith(u"Good Afternoon"_s));
    EXPECT_TRUE(greeting(17).endsWith(u"Good Evening"_s));
    EXPECT_EQ(greetingName(u"  "_s, u"  "_s), u"Master"_s);
    EXPECT_EQ(greetingName(u" Sam Rivera "_s, u"x"_s), u"Sam Rivera"_s);
    EXPECT_EQ(greetingName(QString(), u"sam"_s), u"sam"_s);
    EXPECT_EQ(stageColor(u"Closed Deals"_s), QColor(0x50E3C2));
    EXPECT_EQ(stageColor(u"Won"_s), QColor(0x677489));
    EXPECT_EQ(sourceLook(u"Manually"_s), std::make_pair(u"Manual"_s, QColor(0xF5A623)));
    EXPECT_EQ(sourceLook(u"LinkedIn"_s), std::make_pair(u"LinkedIn"_s, QColor(0x677489)));
    EXPECT_EQ(avatarColor(7), QColor(0x4A90E2));
    EXPECT_EQ(avatarColor(10), QColor(0x50E3C2));
    EXPECT_EQ(avatarColor(-3), QColor(0x4A90E2)) << "-3 modulo 5 is 2";
    EXPECT_EQ(winRateColor(75.0), QColor(0x50E3C2));
    EXPECT_EQ(winRateColor(49.9), QColor(0xE74C3C));
    EXPECT_EQ(humaniseTask(u"to_do"_s), u"To Do"_s);
    EXPECT_EQ(humaniseTask(u"in-progress"_s), u"In Progress"_s);
    EXPECT_EQ(humaniseTask(QString()), u"Unknown"_s);
    EXPECT_EQ(priorityColor(u"HIGH"_s), QColor(0xE74C3C));
}

namespace {

class DashboardPageTest : public OnSampleBackend<DataLayerTest>
{
protected:
    void SetUp() override
    {
        OnSampleBackend<DataLayerTest>::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(1400, 900);
        new QVBoxLayout(window.get());
        platform::OverlayHost::install(window.get());
        DesktopToasts::setMainWindow(window.get());
    }

    void TearDown() override
    {
        DesktopToasts::setMainWindow(nullptr);
        window.reset();
        platform::Locator::instance().reset();
        QTest::qWait(5);
        OnSampleBackend<DataLayerTest>::TearDown();
    }

    QStringList texts(const QString &name) const
    {
        QStringList out;
        for (const QLabel *label : window->findChildren<QLabel *>(name))
            out.append(label->text());
        return out;
    }

    std::unique_ptr<QWidget> window;
};

} // namespace

TEST_F(DashboardPageTest, SectionsOverTheSeededRecordsAndTheFilter)
{
    auto *page = new DashboardScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    DashboardController &c = page->controller();
    ASSERT_TRUE(waitUntil([&] {
        return !c.isStatsLoading() && !c.isPipelineLoading() && !c.isSourcesLoading() && !c.isTeamLoading()
               && !c.isTasksLoading();
    }));
    ASSERT_TRUE(c.stats().has_value());
    EXPECT_GT(c.stats()->contacts.total, 0);
    EXPECT_NE(window->findChild<QWidget *>(u"stat_Contacts"_s), nullptr);
    EXPECT_EQ(window->findChildren<QWidget *>(u"funnelRow"_s).size(), 5);
    EXPECT_TRUE(texts(u"sourceName"_s).contains(u"Manual"_s));
    EXPECT_TRUE(texts(u"sourceName"_s).contains(u"LinkedIn"_s));
    EXPECT_EQ(window->findChildren<QWidget *>(u"teamRow"_s).size(), 5);
    EXPECT_EQ(c.totalTeamMembers(), 25);
    EXPECT_FALSE(page->resetButton()->isVisible());
    QCoreApplication::processEvents();
    window->grab().save(u"/tmp/dashboard_desktop.png"_s);

    DashboardDateFilter year;
    year.type = u"year"_s;
    year.startDate = QDate(2000, 1, 1);
    year.endDate = QDate(2000, 12, 31);
    year.label = u"2000"_s;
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
    c.teamMembers.clear();
    pull->pullDown(AppSmartRefresh::kThreshold + 10);
    pull->releasePull();
    EXPECT_TRUE(waitUntil([&] { return c.teamMembers.size() == 20 && !c.isTeamLoading(); }));
}

TEST_F(DashboardPageTest, TheFilterPanelOpensUnderItsButtonAndHandsBackAMonth)
{
    auto *page = new DashboardScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QPushButton *button = page->filterButton();

    auto closing = showDashboardDateFilter(button, DashboardDateFilter{});
    auto *panel = window->findChild<DashboardDateFilterPopup *>();
    ASSERT_NE(panel, nullptr);
    const QPoint buttonRight = button->mapTo(window.get(), QPoint(button->width(), button->height()));
    const QPoint panelTopRight = panel->mapTo(window.get(), QPoint(panel->width(), 0));
    EXPECT_EQ(panelTopRight.x(), buttonRight.x()) << "the panel's right edge is the button's";
    EXPECT_EQ(panelTopRight.y(), buttonRight.y() + 8);
    panel->findChild<QPushButton *>(u"closeFilter"_s)->click();
    EXPECT_FALSE(runTask(std::move(closing)).has_value());

    auto choosing = showDashboardDateFilter(button, DashboardDateFilter{});
    panel = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto *p : window->findChildren<DashboardDateFilterPopup *>())
            if (p->isVisible())
                panel = p;
        return panel != nullptr;
    }));
    panel->switchMode(dashboard_periods::Mode::monthly);
    panel->select(dashboard_periods::monthsOf(2025).at(2));
    panel->applyButton()->click();
    const auto chosen = runTask(std::move(choosing));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->label, u"Mar 2025"_s);
    EXPECT_EQ(chosen->type, u"month"_s);
}
