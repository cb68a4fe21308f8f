/*
 * Builds the leads page over a loopback backend, so tests can drive real widgets and then read the
 * requests they caused. SetUp prepares the window, the profile page and the navigation before it
 * installs handlers that cut their answers out of `leads` and `savedLists`. A test fills those
 * lists first and then calls openPage(), which starts the controllers, shows the page and waits
 * for the first loads. The handlers read the members at request time, so changing the data or the
 * delay in mid-test affects the next request. TearDown goes the opposite way and lets go of the
 * page before its window closes.
 */
#pragma once

// The leads page tests' fixture: the lead tests' data layer and loopback
// backend, a shown window with its overlay layer, a registered page stack,
// a fake lead profile page that records how it was opened, and a backend
// that serves a given set of leads and saved lists page by page.

#include "tests/app/leads/leads_fixture.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/lead_screens/lead_screen_links.h"
#include "app/lead_screens/page/lead_list_table.h"
#include "app/lead_screens/page/lead_table.h"
#include "app/lead_screens/page/leads_screen_desktop.h"
#include "app/leads/lead_list_controller.h"
#include "app/leads/my_leads_controller.h"
#include "app/lists/table/dt_frozen_table_shell.h"

#include "platform/overlay/overlay_host.h"
#include "tests/support/test_clock.h"
#include "tests/support/screen_shots.h"
#include "tests/support/page_window.h"

#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

class LeadPageTest : public LeadsTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        LeadsTest::SetUp();
        openPageWindow(QSize(1280, 800));
        // The registered pages are shared beyond this object, so what an earlier test left is
        // dropped before this one registers its own.
        ShellPages::clear();
        // Stands in for the real profile: it notes the lead id and returns a blank widget, which
        // is enough to see which lead was opened.
        ShellPages::registerPage(LeadPageIds::leadProfile, [this](const QVariantMap &args) {
            openedProfiles.append(args.value(QStringLiteral("leadId")).toLongLong());
            return new QWidget;
        });
        platform::Locator::instance().put(std::make_unique<DesktopNavController>());

        backend.handle("GET", QStringLiteral("/records/"), [this](const loopback::RecordedRequest &request) {
            // A missing or unreadable number converts to 0 and is raised to 1, the first page.
            const int page = qMax(1, request.queryValue(QStringLiteral("page")).toInt());
            const int size = qMax(1, request.queryValue(QStringLiteral("page_size")).toInt());
            // With 45 leads, page 3 of 20 starts at index 40 and yields 5 rows; as 60 is not below
            // 45, no further page is announced. A page past the end yields an empty slice.
            const QList<QJsonObject> slice = leads.mid(qsizetype(page - 1) * size, size);
            return loopback::Answer::json(recordsPage(slice, int(leads.size()), qsizetype(page) * size < leads.size()))
                .withDelay(recordsDelay);
        });
        backend.handle("GET", QStringLiteral("/lists/"), [this](const loopback::RecordedRequest &request) {
            const int page = qMax(1, request.queryValue(QStringLiteral("page")).toInt());
            // Saved lists come in fixed pages of twenty, whatever page size is asked for.
            const QList<QJsonObject> slice = savedLists.mid(qsizetype(page - 1) * 20, 20);
            QJsonArray results;
            for (const QJsonObject &list : slice)
                results.append(list);
            const bool more = qsizetype(page) * 20 < savedLists.size();
            return loopback::Answer::json(QJsonObject{
                {QStringLiteral("count"), int(savedLists.size())},
                {QStringLiteral("next"), more ? QJsonValue(QStringLiteral("http://next")) : QJsonValue()},
                {QStringLiteral("previous"), QJsonValue()},
                {QStringLiteral("results"), results}});
        });
    }

    void TearDown() override
    {
        // The window's layout holds the page, so the pointer is dropped before the window closes
        // and cannot be left dangling.
        page = nullptr;
        closePageWindow();
        ShellPages::clear();
        LeadsTest::TearDown();
    }

    static QJsonObject savedList(qint64 id, const QString &name, int records)
    {
        return QJsonObject{{QStringLiteral("id"), id},
                           {QStringLiteral("list_name"), name},
                           {QStringLiteral("record_count"), records}};
    }

    // The page as the shell opens it, its first loads ended.
    LeadsScreenDesktop *openPage()
    {
        // The controllers must be running before the page is built, as the page works on them.
        LeadsController &controller = startLeads();
        page = new LeadsScreenDesktop;
        window->layout()->addWidget(page);
        window->show();
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(waitUntil([&] { return !controller.isLoading() && !lists().isLoading(); }));
        QCoreApplication::processEvents();
        return page;
    }

    // These accessors ask the locator at every call and keep no pointer, so they give the
    // controller registered at that moment.
    LeadsController &all() { return platform::Locator::instance().find<LeadsController>(); }
    MyLeadsController &mine() { return platform::Locator::instance().find<MyLeadsController>(); }
    LeadListController &lists() { return platform::Locator::instance().find<LeadListController>(); }
    DesktopNavController &nav() { return platform::Locator::instance().find<DesktopNavController>(); }

    // Runs a page operation to its end.
    void run(QCoro::Task<void> task) { runTask(std::move(task)); }

    // Clicks a cell of a frozen-column table at `at` inside the cell (its
    // centre when null), scrolling it into view first.
    static void clickCell(DtFrozenTableShell *shell, int row, int column, QPoint at = {})
    {
        // The columns are split over two views: those below `frozenColumns` are in the frozen one,
        // the rest in the scrolling one.
        QTableView *view = column < shell->options().frozenColumns ? shell->frozenView() : shell->scrollView();
        const QModelIndex index = shell->model()->index(row, column);
        view->scrollTo(index);
        QCoreApplication::processEvents();
        const QRect cell = view->visualRect(index);
        // The cell's rectangle is in viewport coordinates, so the click goes to the viewport. A
        // point of (0, 0) counts as null and means the centre.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.isNull() ? cell.center() : cell.topLeft() + at);
    }


    void shot(const QString &name)
    {
        saveSettledShot(*window, QStringLiteral("leads"), QStringLiteral("page_") + name);
    }

    QList<QJsonObject> leads;
    QList<QJsonObject> savedLists;
    // Holds back the "/records/" answers, so a test can look at the page while a load is still
    // under way.
    std::chrono::milliseconds recordsDelay{0};
    QList<qint64> openedProfiles;
    LeadsScreenDesktop *page = nullptr;
};
