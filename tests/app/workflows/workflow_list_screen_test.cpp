#include "tests/app/workflows/workflows_fixture.h"
#include "tests/support/screen_shots.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/workflows/desktop/workflow_list_parts.h"
#include "app/workflows/desktop/workflow_list_screen_desktop.h"

#include "platform/router/router.h"

#include <QDir>
#include <QTimeZone>
#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

TEST(WorkflowListPartsTest, GridColumnsFollowTheWidth)
{
    struct Case {
        qreal width;
        int columns;
        qreal cell;
    };
    for (const Case &c : {Case{700, 2, 343}, Case{353, 1, 353}, Case{2110, 6, 340}, Case{4000, 6, (4000 - 70) / 6.0}}) {
        const WorkflowGridMetrics metrics = workflowGridMetrics(c.width, 340);
        EXPECT_EQ(metrics.columns, c.columns) << c.width;
        EXPECT_DOUBLE_EQ(metrics.cellWidth, c.cell) << c.width;
    }
}

TEST(WorkflowListPartsTest, IconKeywordsTakeTheFirstMatchingRow)
{
    struct Case {
        QString name;
        QString description;
        WorkflowIconKind kind;
    };
    const QList<Case> cases{{u"Admin report"_s, {}, WorkflowIconKind::chat},
                            {u"Deal alerts"_s, {}, WorkflowIconKind::deal},
                            {u"Weekly"_s, u"NEWSLETTER for leads"_s, WorkflowIconKind::email},
                            {u"Onboarding"_s, {}, WorkflowIconKind::bolt}};
    for (const Case &c : cases)
        EXPECT_EQ(workflowIconSpec(c.name, c.description).kind, c.kind) << c.name.toStdString();
}

TEST(WorkflowListPartsTest, AgeTexts)
{
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
    struct Case {
        qint64 secondsAgo;
        QString text;
    };
    const QString thirtyDays = now.addDays(-30).toLocalTime().toString(u"dd/MM/yyyy"_s);
    for (const Case &c : {Case{59, u"just now"_s}, Case{61 * 60, u"1h ago"_s}, Case{29 * 86400, u"29d ago"_s},
                          Case{30 * 86400, thirtyDays}, Case{-3600, u"just now"_s}, Case{125, u"2m ago"_s}})
        EXPECT_EQ(workflowTimeAgo(now.addSecs(-c.secondsAgo), now), c.text) << c.secondsAgo;
    EXPECT_EQ(workflowTimeAgo(std::nullopt, now), u"—"_s);
}

class WorkflowListScreenTest : public WorkflowsTest
{
protected:
    WorkflowListScreenDesktop *openPage()
    {
        loadedList();
        page = new WorkflowListScreenDesktop(window.get());
        window->layout()->addWidget(page);
        QCoreApplication::processEvents();
        return page;
    }

    QStringList sectionLabels() const
    {
        QStringList out;
        for (QLabel *label : page->findChildren<QLabel *>(u"sectionLabel"_s))
            out.append(label->text());
        return out;
    }

    void shot(const QString &name)
    {
        saveShot(*window, u"f27"_s, name);
    }

    WorkflowListScreenDesktop *page = nullptr;
};

TEST_F(WorkflowListScreenTest, GroupsByStatusWithTheDraftToggleInert)
{
    QJsonArray rows{workflowRow(u"1"_s, u"PAUSED"_s, u"Deal alerts"_s), workflowRow(u"2"_s, u"weird"_s),
                    workflowRow(u"3"_s, u""_s, u"Admin report"_s), workflowRow(u"4"_s, u"paused"_s)};
    backend.answer("GET", u"/workflows/"_s, Answer::json(rows));
    openPage();
    // No active workflow: the page starts with the Paused group.
    EXPECT_EQ(sectionLabels(), (QStringList{u"PAUSED"_s, u"DRAFT"_s}));
    QStringList toggles;
    for (auto *toggle : page->findChildren<WorkflowStatusToggle *>())
        toggles.append(toggle->label() + (toggle->isInert() ? u" inert"_s : QString()));
    EXPECT_EQ(toggles, (QStringList{u"Paused"_s, u"Paused"_s, u"Not deployed inert"_s, u"Not deployed inert"_s}));
    QStringList icons;
    for (auto *icon : page->findChildren<WorkflowLeadingIcon *>())
        icons.append(workflowIconName(icon->kind()));
    EXPECT_EQ(icons.at(0), u"deal"_s);
    EXPECT_EQ(icons.at(3), u"chat"_s);
    shot(u"workflow_list_grid"_s);

    page->setListView(true);
    EXPECT_EQ(page->findChildren<QWidget *>(u"workflowRow"_s).size(), 4);
    shot(u"workflow_list_table"_s);
}

TEST_F(WorkflowListScreenTest, GridOf700PixelsHasTwoColumns)
{
    backend.answer("GET", u"/workflows/"_s, Answer::json(workflowRows(1, 3)));
    openPage();
    auto *grid = page->findChild<WorkflowResponsiveGrid *>(u"workflowGrid"_s);
    ASSERT_NE(grid, nullptr);
    grid->resize(700, grid->heightForWidth(700));
    const QList<QWidget *> cells = grid->cells();
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells.at(0)->width(), 343);
    EXPECT_EQ(cells.at(1)->x(), 357);
    EXPECT_EQ(cells.at(2)->x(), 0);
    EXPECT_GT(cells.at(2)->y(), 0);
}

TEST_F(WorkflowListScreenTest, EmptyListShowsItsTextAndAReloadKeepsTheCards)
{
    openPage();
    auto *empty = page->findChild<QLabel *>(u"emptyText"_s);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), u"No workflows yet. Click \"+ New Workflow\" to get started."_s);

    backend.answer("GET", u"/workflows/"_s, Answer::json(workflowRows(1, 2)).withDelay(std::chrono::milliseconds(200)));
    WorkflowListController &ctrl = WorkflowListController::findOrPut();
    auto first = ctrl.fetchWorkflows();
    EXPECT_NE(page->findChild<QWidget *>(u"workflowSkeleton"_s), nullptr);
    runTask(std::move(first));
    auto again = ctrl.fetchWorkflows();
    EXPECT_TRUE(ctrl.isLoading());
    EXPECT_EQ(page->findChild<QWidget *>(u"workflowSkeleton"_s), nullptr);
    EXPECT_EQ(page->findChildren<WorkflowLeadingIcon *>().size(), 2);
    runTask(std::move(again));
}

TEST_F(WorkflowListScreenTest, ClickingACardOrTheInertToggleOpensTheWorkflow)
{
    backend.answer("GET", u"/workflows/"_s, Answer::json(QJsonArray{workflowRow(u"7"_s, u"draft"_s, u"Nurture"_s)}));
    auto &nav = platform::Locator::instance().findOrPut<DesktopNavController>(
        [] { return std::make_unique<DesktopNavController>(); });
    openPage();
    window->resize(1280, 860);
    QCoreApplication::processEvents();
    auto *toggle = page->findChild<WorkflowStatusToggle *>();
    ASSERT_NE(toggle, nullptr);
    QTest::mouseClick(toggle->parentWidget(), Qt::LeftButton, {}, toggle->geometry().center());
    ASSERT_EQ(nav.entries.size(), 1);
    EXPECT_EQ(nav.entries.values().last().title, u"Nurture"_s);
    EXPECT_EQ(backend.countOf("POST", u"/workflows/7/pause/"_s), 0);
}
