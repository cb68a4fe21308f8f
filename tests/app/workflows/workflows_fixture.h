#pragma once

// The workflow tests' fixture: the home tests' data layer (signed-in user,
// loopback backend, recorded messages), a shown window with its overlay and
// toasts, and workflow rows for the backend.

#include "tests/app/home/home_fixture.h"
#include "tests/support/test_clock.h"
#include "tests/support/page_window.h"

#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/workflows/list/workflow_list_controller.h"

#include "platform/overlay/overlay_host.h"

#include <QFrame>
#include <QJsonArray>
#include <QVBoxLayout>

inline QJsonObject workflowRow(const QString &id, const QString &status = QStringLiteral("active"),
                               const QString &name = {})
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name.isEmpty() ? QStringLiteral("Workflow ") + id : name},
                       {QStringLiteral("description"), QStringLiteral("Runs on new leads")},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("updated_at"), QStringLiteral("2026-12-10T09:00:00Z")},
                       {QStringLiteral("created_by_name"), QStringLiteral("Sam Carter")},
                       {QStringLiteral("node_count"), 5},
                       {QStringLiteral("run_count"), 12}};
}

inline QJsonArray workflowRows(int first, int count, const QString &status = QStringLiteral("active"))
{
    QJsonArray rows;
    for (int i = 0; i < count; ++i)
        rows.append(workflowRow(QString::number(first + i), status));
    return rows;
}

// The gallery's template cards on show (a refill hides the cards it takes
// away at once and deletes them later).
inline QList<QFrame *> shownTemplateCards(QWidget *page)
{
    QList<QFrame *> shown;
    for (QFrame *card : page->findChildren<QFrame *>(QStringLiteral("templateCard")))
        if (card->isVisibleTo(page))
            shown.append(card);
    return shown;
}

class WorkflowsTest : public HomeTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        openPageWindow(QSize(1280, 860));
        window->show();
        backend.answer("GET", QStringLiteral("/workflows/"), loopback::Answer::json(QJsonArray()));
    }

    void TearDown() override
    {
        platform::Locator::instance().reset();
        closePageWindow();
        HomeTest::TearDown();
    }

    // The registered list controller once its first page has loaded.
    WorkflowListController &loadedList()
    {
        WorkflowListController &ctrl = WorkflowListController::findOrPut();
        EXPECT_TRUE(waitUntil([&] { return !ctrl.isLoading(); }));
        return ctrl;
    }

    QStringList ids(const WorkflowListController &ctrl) const
    {
        QStringList out;
        for (const WorkflowListModel &item : ctrl.workflows())
            out.append(item.id);
        return out;
    }


};
