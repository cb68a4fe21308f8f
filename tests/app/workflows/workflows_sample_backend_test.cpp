// The workflow list against the sample backend's seeded workflows: what a
// user of scripts/run sees.

#include "tests/app/workflows/workflows_fixture.h"
#include "tests/app/core/sample_backend_fixture.h"
#include "tests/support/shown_icons.h"
#include "tests/support/task_runner.h"

#include "app/core/api_path.h"
#include "app/ui_kit/charts/chart_kit.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/workflows/analysis/desktop/workflow_analysis_screen_desktop.h"
#include "app/workflows/analysis/mobile/workflow_analysis_cards.h"
#include "app/workflows/analysis/mobile/workflow_analysis_dashboard.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/workflows/chat/chat_workflow_controller.h"
#include "app/workflows/chat/chat_workflow_screens.h"
#include "app/workflows/desktop/workflow_list_screen_desktop.h"
#include "app/workflows/desktop/workflow_template_screen_desktop.h"
#include "app/workflows/mobile/workflow_list_screen.h"
#include "app/workflows/mobile/workflow_template_screen.h"
#include "tests/support/app_look.h"
#include "tests/support/readable_page.h"
#include "tests/support/screen_shots.h"
#include "tests/support/tab_row.h"

#include <QPlainTextEdit>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Every e-mail setting changed by the user.
const edit_body::EditedKeys kAllEmailSettings{u"send_window_active"_s, u"send_window_start"_s, u"send_window_end"_s,
                                              u"send_window_timezone"_s, u"random_delay_min"_s, u"random_delay_max"_s};
} // namespace

namespace {

// Runs the workflow fixture on the sample backend's records. The tests read those records through
// data to check what was really stored, apart from what the controllers hold.
class WorkflowsSampleBackendTest : public OnSampleBackend<WorkflowsTest>
{
};

} // namespace

TEST_F(WorkflowsSampleBackendTest, PagesActionsAndPinnedWorkflows)
{
    WorkflowListController &c = loadedList();
    // The 25 seeded workflows come in pages: 20 at first, then the remaining 5, after which
    // nothing more is offered.
    ASSERT_EQ(c.workflows.size(), 20);
    EXPECT_TRUE(c.hasMore());
    EXPECT_EQ(c.workflows.at(0).status, u"ACTIVE"_s);
    runTask(c.onLoadMore());
    EXPECT_EQ(c.workflows.size(), 25);
    EXPECT_FALSE(c.hasMore());

    // A copy, not a reference, because the rows change below. It keeps the original's id for the
    // pin check, when the duplicate has already taken the first place.
    const WorkflowListModel running = c.workflows.at(0);
    runTask(c.pauseWorkflow(running));
    EXPECT_EQ(c.workflows.at(0).status, u"paused"_s);
    // The same call pauses and resumes, depending on the row it is given. The row is read again
    // here because the copy still says ACTIVE, while the list now says paused.
    runTask(c.pauseWorkflow(c.workflows.at(0)));
    EXPECT_EQ(c.workflows.at(0).status, u"active"_s);
    runTask(c.duplicateWorkflow(running));
    EXPECT_EQ(c.workflows.size(), 26);
    // The duplicate goes in at the front, so index 0 is now the copy and no longer the workflow
    // that was paused and resumed.
    EXPECT_TRUE(c.workflows.at(0).name.endsWith(u"(copy)"_s));
    EXPECT_EQ(c.workflows.at(0).nodeCount, 4);

    const ApiResponse pinned = runTask(ApiService().getRequest(ApiPath::getWorkflowSidebar(), true));
    const QJsonArray pins = QJsonDocument::fromJson(pinned.body)
                                .object()
                                .value(u"filters"_s)
                                .toObject()
                                .value(u"activeWorkflows"_s)
                                .toArray();
    ASSERT_EQ(pins.size(), 2);
    // The pins are compared by the original's id, so duplicating a workflow must not put its copy
    // in the first pinned place.
    EXPECT_EQ(pins.at(0).toObject().value(u"id"_s).toString(), running.id);
}

namespace {

// The charts finish their entry before the picture.
void workflowShot(QWidget *widget, const QString &name)
{
    saveSettledShot(*widget, u"workflows"_s, name);
}

} // namespace

TEST_F(WorkflowsSampleBackendTest, AnalysisPageWalksItsTabsAndKeepsTheGraphOnSave)
{
    // The store keeps the id as a number while the page takes a string, hence the conversion here
    // and the toInt() where the record is read back.
    const QString id = QString::number(data.collections[u"workflows"_s].records.last().value(u"id"_s).toInt());
    auto *page = new WorkflowAnalysisScreenDesktop(id);
    window->layout()->addWidget(page);
    WorkflowAnalysisController &c = page->controller();
    // Details, runs and analytics are loaded separately, so the end of loading alone does not show
    // that the analytics have arrived.
    ASSERT_TRUE(waitUntil([&] { return !c.isLoading() && !c.analytics.isEmpty(); }));
    EXPECT_EQ(c.leadRuns.size(), 20);
    ASSERT_TRUE(c.workflowDetail().has_value());
    EXPECT_EQ(c.workflowDetail()->nodes.size(), 4);
    TestClock::flush();
    workflowShot(window.get(), u"analysis_dashboard"_s);
    // Settings is left out because its parts are pictured one by one below. The dashboard is not
    // listed either, as it is the tab the page opens on.
    const QList<QPair<WorkflowAnalysisScreenDesktop::Tab, QString>> tabs{
        {WorkflowAnalysisScreenDesktop::Tab::lead, u"analysis_lead"_s},
        {WorkflowAnalysisScreenDesktop::Tab::inspector, u"analysis_inspector"_s},
        {WorkflowAnalysisScreenDesktop::Tab::canvas, u"analysis_canvas"_s},
        {WorkflowAnalysisScreenDesktop::Tab::email, u"analysis_email_logs"_s}};
    for (const auto &[tab, name] : tabs) {
        page->selectTab(tab);
        TestClock::flush();
        // The e-mail logs are the one set of data waited for inside the loop; without the wait the
        // picture could show the tab before its 50 rows are in.
        if (tab == WorkflowAnalysisScreenDesktop::Tab::email)
            ASSERT_TRUE(waitUntil([&] { return c.emailLogs.size() == 50; }));
        TestClock::flush();
        workflowShot(window.get(), name);
        if (tab == WorkflowAnalysisScreenDesktop::Tab::lead) {
            // The NAME cell writes the person's name beside its icon.
            auto *first = page->findChild<ElidedLabel *>(u"leadName"_s);
            ASSERT_TRUE(first);
            EXPECT_EQ(first->text(), u"Priya Iyer"_s);
            // The text check alone would pass for a shortened name, because the label keeps its
            // full text. isCut tells whether the whole name is drawn, and the width is printed to
            // help when it is not.
            EXPECT_FALSE(first->isCut()) << first->width();
        }
    }
    // The part is set before selectTab, so that the settings tab is shown with that part open.
    for (int sub : {0, 2, 3}) {
        page->settingsSubTab = sub;
        page->selectTab(WorkflowAnalysisScreenDesktop::Tab::settings);
        TestClock::flush();
        workflowShot(window.get(), u"analysis_settings_%1"_s.arg(sub));
    }
    page->emailSubTab = 1;
    page->selectTab(WorkflowAnalysisScreenDesktop::Tab::email);
    TestClock::flush();
    workflowShot(window.get(), u"analysis_email_settings"_s);

    // Saving the send window leaves the stored graph, e-mail keys included, as it was.
    runTask(c.saveEmailSettings(false, u"08:00"_s, u"18:00"_s, u"UTC"_s, 3, 9, kAllEmailSettings));
    // Read from the backend's store and not from the controller, so this proves what was saved.
    // The call above names all six settings as edited, and the new start time has to be found
    // here.
    const QJsonObject stored = *data.collections[u"workflows"_s].find(id.toInt());
    EXPECT_EQ(stored.value(u"send_window_start"_s).toString(), u"08:00"_s);
    const QJsonArray nodes = stored.value(u"nodes"_s).toArray();
    ASSERT_EQ(nodes.size(), 4);
    // The third node's subject is the sample for the untouched graph: a save that sent nodes
    // without their e-mail keys would lose it.
    EXPECT_TRUE(nodes.at(2).toObject().value(u"email_subject"_s).toString().startsWith(u"Welcome to"_s));
    // The controller's own copy must follow the save too, or the page would go on showing the send
    // window as it was before.
    EXPECT_EQ(c.workflowDetail()->sendWindowActive, std::optional<bool>(false));
}

TEST_F(WorkflowsSampleBackendTest, SmallScreenAnalysisTabsSearchSectionsAndAConfirmedDelete)
{
    const QString id = QString::number(data.collections[u"workflows"_s].records.last().value(u"id"_s).toInt());
    window->resize(420, 860);
    // The dashboard's constructor takes no workflow id, so the controller that knows it has to be
    // in the locator before the page is built. The desktop page takes the id itself and hands out
    // its controller.
    auto &c = platform::Locator::instance().findOrPut<WorkflowAnalysisController>(
        [&] { return std::make_unique<WorkflowAnalysisController>(QVariantMap{{u"workflowId"_s, id.toInt()}}); });
    auto *page = new WorkflowAnalysisDashboard;
    window->layout()->addWidget(page);
    ASSERT_TRUE(waitUntil([&] { return !c.isLoading() && !c.analytics.isEmpty() && c.leadRuns.size() == 20; }));
    TestClock::flush();
    // The widgets are built after the data arrives, so the figure needs a wait of its own before
    // labels are read.
    ASSERT_TRUE(waitUntil([&] { return page->findChild<QWidget *>(u"figure_Total Runs"_s) != nullptr; }));
    EXPECT_EQ(page->findChild<QLabel *>(u"stepCount"_s)->text(), u"4 Steps"_s);
    workflowShot(window.get(), u"small_dashboard"_s);
    // The trend's day labels are written whole on a phone-wide chart.
    auto *trend = page->findChild<QWidget *>(u"runTrendChart"_s);
    ASSERT_TRUE(trend);
    // The description is null for a child that is not a chart, so the loop stops at the first real
    // chart. If there is none, the pointer ends up null and the assertion below reports it.
    const chart_kit::Chart *drawn = nullptr;
    for (QWidget *child : trend->findChildren<QWidget *>())
        if ((drawn = chart_kit::description(child)))
            break;
    ASSERT_TRUE(drawn);
    ASSERT_FALSE(drawn->axes.isEmpty());
    EXPECT_FALSE(drawn->axes.first().truncateLabels);
    // Every series is a smooth line: the first one's fill is see-through, and
    // an area would draw its edge straight between the days.
    ASSERT_EQ(drawn->series.size(), 3);
    for (const chart_kit::Series &series : drawn->series)
        EXPECT_EQ(series.kind, chart_kit::Series::Kind::Spline);

    page->showTab(1);
    TestClock::flush();
    // One card for each loaded run; waiting for the full number also keeps the picture from
    // showing a half-filled list.
    ASSERT_TRUE(waitUntil([&] { return page->findChildren<QFrame *>(u"leadRunCard"_s).size() == 20; }));
    EXPECT_TRUE(test_support::findIcon(page->findChildren<QFrame *>(u"leadRunCard"_s).first(), u"arrow_right_small"_s))
        << "the card's chevron";
    workflowShot(window.get(), u"small_lead"_s);
    // "View Lead" opens a contact's run only; a run of another record kind
    // shows it greyed, whatever its id.
    for (const WorkflowDetailsLeadModel &run : c.leadRuns) {
        // The sheet is built on the stack and never shown, since only the button's property is
        // read; it is gone again at the end of each pass.
        WorkflowPathBottomSheet sheet(run);
        // Case is ignored, so "Lead.Contact" counts as a contact. A run without a trigger model
        // becomes an empty string and so does not.
        const bool contact = run.triggerModel.value_or(QString()).toLower() == u"lead.contact";
        EXPECT_EQ(sheet.findChild<PrimaryButton *>(u"viewLead"_s)->property("opensLead").toBool(), contact)
            << run.triggerModel.value_or(QString()).toStdString();
    }
    WorkflowPathBottomSheet::show(page, c.leadRuns.at(1));
    ASSERT_TRUE(waitUntil([&] { return window->findChild<WorkflowPathBottomSheet *>() != nullptr; }));
    // The track between its two rules, a rule before the lead details and one above the buttons.
    EXPECT_EQ(window->findChild<WorkflowPathBottomSheet *>()->findChildren<QWidget *>(u"pathRule"_s).size(), 4);
    settleAnimations();
    workflowShot(window.get(), u"small_path_sheet"_s);
    // The sheet is closed and its animation finished before the search, so that it is out of the
    // later pictures.
    CustomBottomSheet::close(window->findChild<WorkflowPathBottomSheet *>());
    settleAnimations();
    // The query is set on the controller, and the cards must follow it down to none. It is cleared
    // afterwards so that the tabs below start without a filter.
    c.leadSearchQuery.set(u"ZZZ-nobody"_s);
    ASSERT_TRUE(waitUntil([&] { return page->findChildren<QFrame *>(u"leadRunCard"_s).isEmpty(); }));
    c.leadSearchQuery.set(QString());

    page->showTab(2);
    TestClock::flush();
    workflowShot(window.get(), u"small_triggers"_s);
    page->showTab(4);
    // The tab row highlights the tab shown by code, and shows it.
    EXPECT_EQ(tabRowFault(*page, 4), std::string());
    auto *actions = page->findChild<WorkflowActionsTab *>();
    ASSERT_TRUE(actions);
    // At most one section is open at a time: opening 1 closes 0, and a second toggle of 1 leaves
    // none open, which is reported as -1. Section 0 is opened again only for the picture.
    actions->toggle(0);
    actions->toggle(1);
    EXPECT_EQ(actions->openIndex(), 1);
    actions->toggle(1);
    EXPECT_EQ(actions->openIndex(), -1);
    actions->toggle(0);
    TestClock::flush();
    workflowShot(window.get(), u"small_actions"_s);

    // Deleting asks first; nothing is sent before the answer.
    page->showTab(0);
    TestClock::flush();
    auto *remove = page->findChild<QAbstractButton *>(u"deleteAction"_s);
    ASSERT_TRUE(remove);
    remove->click();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<QWidget *>(u"workflowDeleteConfirm"_s) != nullptr; }));
    TestClock::flush();
    // With the question on screen the record must still be in the store; a delete sent along with
    // the click would already have removed it.
    EXPECT_TRUE(data.collections[u"workflows"_s].find(id.toInt()).has_value());
}

// Walks one chat from the desktop page to the phone screens. The small screens are built later in
// the same test and look up the same controller, so they show the conversation made here.
TEST_F(WorkflowsSampleBackendTest, ChatOpensTheNewestSendsWithEnterAndTheReplyNamesACreatedWorkflow)
{
    ChatWorkflowController &c = ChatWorkflowController::findOrPut();
    auto *page = new ChatWorkflowScreenDesktop;
    window->layout()->addWidget(page);
    ASSERT_TRUE(waitUntil([&] { return c.chatDetail().has_value() && !c.isDetailLoading(); }));
    EXPECT_EQ(c.chatDetail()->id, c.filteredChats.at(0).id);
    TestClock::flush();
    workflowShot(window.get(), u"chat_desktop_open"_s);

    // Counted in the backend's store, so the check after the reply proves that exactly one
    // workflow was really made and not merely announced.
    const qsizetype before = data.collections[u"workflows"_s].records.size();
    page->composer()->setFocus();
    QTest::keyClicks(page->composer(), u"Welcome email on new contact"_s);
    // The text is typed first and sent by Return alone, so this key press is what starts the
    // request.
    QTest::keyClick(page->composer(), Qt::Key_Return);
    // The order of the checks matters: the detail must exist before its messages are read, and
    // last() needs a list that is not empty. The wait ends once the newest message names a
    // workflow, which the user's own message does not do.
    ASSERT_TRUE(waitUntil([&] { return !c.isDetailLoading() && c.chatDetail() && !c.chatDetail()->messages.isEmpty()
                                       && c.chatDetail()->messages.last().workflowId.has_value(); }));
    EXPECT_EQ(data.collections[u"workflows"_s].records.size(), before + 1);
    TestClock::flush();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<QWidget *>(u"workflowCreatedCard"_s) != nullptr; }));
    workflowShot(window.get(), u"chat_desktop_created"_s);
    // A short message's bubble is as wide as its text, not the widest a bubble may be.
    QWidget *userBox = window->findChild<QWidget *>(u"userMessage"_s);
    ASSERT_TRUE(userBox);
    auto *userText = userBox->findChild<QLabel *>(u"messageText"_s);
    ASSERT_TRUE(userText);
    // The limit is the drawn width of the text plus 40 for the space around it. The fixed 640
    // below is the widest a bubble may be, and the height has to stay under two lines plus 20.
    EXPECT_LE(userText->width(), userText->fontMetrics().horizontalAdvance(userText->text()) + 40);
    EXPECT_LT(userText->width(), 640);
    EXPECT_LT(userText->height(), 2 * userText->fontMetrics().lineSpacing() + 20) << "a text that fits stays on one line";

    window->resize(420, 860);
    // Hidden, not deleted: a hidden widget takes no room in the layout, so the phone screen gets
    // the whole window.
    page->hide();
    auto *list = new ChatWorkflowScreen;
    window->layout()->addWidget(list);
    TestClock::flush();
    workflowShot(window.get(), u"chat_small_list"_s);
    list->hide();
    auto *details = new ChatWorkflowDetailsScreen;
    window->layout()->addWidget(details);
    TestClock::flush();
    workflowShot(window.get(), u"chat_small_details"_s);
}

namespace {

// The shown texts and buttons of `root` that stand partly outside a box that
// does not scroll sideways: cut off at an edge rather than shortened.
QStringList sticksOut(QWidget &root)
{
    QStringList out;
    // Only labels and buttons are looked at. Hidden ones are skipped, with visibility asked
    // relative to the root, so the answer does not depend on the window being shown.
    for (QWidget *w : root.findChildren<QWidget *>()) {
        auto *label = qobject_cast<QLabel *>(w);
        auto *button = qobject_cast<QAbstractButton *>(w);
        if ((!label && !button) || !w->isVisibleTo(&root))
            continue;
        bool inTabRow = false; // the kit's tab row scrolls sideways: it may hold more than it shows
        // Looks through the widget itself and all its parents, and stops as soon as a tab row is
        // found.
        for (QWidget *up = w; up && !inTabRow; up = up->parentWidget())
            inTabRow = qobject_cast<AppTabBarCommonWidget *>(up) != nullptr;
        if (inTabRow)
            continue;
        // Both rectangles are brought into the root's coordinates, so that boxes at different
        // depths can be compared directly.
        const QRect box(w->mapTo(&root, QPoint(0, 0)), w->size());
        // Goes outward from the parent to the root and stops at the first box that cuts the
        // widget, so each widget is reported once. A label at 10..219 in a box at 0..199 is
        // reported, because 219 is beyond 199.
        for (QWidget *outer = w->parentWidget(); outer; outer = outer->parentWidget()) {
            // A scroll area's content sits inside its viewport, so the viewport is recognised by
            // its parent being the area. When sideways scrolling is switched off the walk goes on,
            // since whatever stands out there could not be reached.
            auto *area = qobject_cast<QAbstractScrollArea *>(outer->parentWidget());
            // A row that scrolls sideways may hold more than it shows.
            if (area && outer == area->viewport() && area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                break;
            const QRect bounds(outer == &root ? QPoint(0, 0) : outer->mapTo(&root, QPoint(0, 0)), outer->size());
            if (box.left() < bounds.left() || box.right() > bounds.right()) {
                out.append(u"%1 \"%2\" at %3..%4 in %5..%6"_s.arg(w->objectName(), (label ? label->text() : button->text()).left(40))
                               .arg(box.left()).arg(box.right()).arg(bounds.left()).arg(bounds.right()));
                break;
            }
            // Boxes outside the examined page do not matter, so the walk ends once the root itself
            // has been compared.
            if (outer == &root)
                break;
        }
    }
    return out;
}

} // namespace

// Every workflow page with the sample data, in the shell's part of a
// 1280 × 720 desktop window and on a phone: each reads whole, and nothing
// stands out of the page's sides; each draws its icons from the icon set.
TEST_F(WorkflowsSampleBackendTest, EveryPageReadsWholeOnADesktopAndAPhone)
{
    const QString workflowId = QString::number(data.collections[u"workflows"_s].records.last().value(u"id"_s).toInt());
    // 1280 less 220 and 720 less 64 leave 1060 by 656 for the page.
    const QSize desktop(1280 - 220, 720 - 64);
    const QSize phone(400, 760);
    // Opening and waiting are functions, so a page is built only when its turn comes, inside a
    // window that already has the right size. The ready function is asked repeatedly and must
    // therefore change nothing that matters.
    struct Page {
        QString name;
        QSize size;
        std::function<QWidget *()> open;
        std::function<bool()> ready;
        QStringList icons; // some of the icons the page shows
    };
    // These are filled in by the open functions and read by the ready functions, which capture
    // them by reference. The two small chat pages never set the chat pointer themselves, so the
    // desktop chat entry has to stay ahead of them in the list.
    ChatWorkflowController *chat = nullptr;
    WorkflowAnalysisController *analysis = nullptr;
    WorkflowAnalysisScreenDesktop *analysisPage = nullptr;
    const QList<Page> pages{
        {u"list"_s, desktop, [] { return new WorkflowListScreenDesktop; },
         [] { return !WorkflowListController::findOrPut().isLoading(); }, {u"copy"_s, u"delete"_s}},
        {u"gallery"_s, desktop, [] { return new WorkflowTemplateScreenDesktop; }, [] { return true; }, {u"search"_s}},
        // Ready when all three reads have answered: the header (and its Save)
        // shows as soon as one of them has, before the runs are in.
        {u"analysis"_s, desktop,
         [&] {
             analysisPage = new WorkflowAnalysisScreenDesktop(workflowId);
             return analysisPage;
         },
         [&] {
             const WorkflowAnalysisController &c = analysisPage->controller();
             return !c.isLoading() && !c.analytics.isEmpty() && c.workflowDetail().has_value()
                 && window->findChild<QWidget *>(u"workflowSaveButton"_s) != nullptr;
         },
         {u"dot"_s, u"mail"_s}},
        {u"chat"_s, desktop,
         [&] {
             chat = &ChatWorkflowController::findOrPut();
             return new ChatWorkflowScreenDesktop;
         },
         [&] { return chat->chatDetail().has_value() && !chat->isDetailLoading(); },
         {u"chat"_s, u"flow_chart"_s, u"sparkle"_s, u"ai_icon"_s}},
        {u"list_small"_s, phone, [] { return new WorkflowListScreen; },
         [] { return !WorkflowListController::findOrPut().isLoading(); }, {u"clock"_s, u"thunder"_s, u"nodes"_s}},
        {u"gallery_small"_s, phone, [] { return new WorkflowTemplateScreen; }, [] { return true; }, {u"forward_arrow"_s}},
        {u"analysis_small"_s, phone,
         [&] {
             // Registered before the dashboard is built, as the dashboard's constructor is given
             // no workflow id.
             analysis = &platform::Locator::instance().findOrPut<WorkflowAnalysisController>([&] {
                 return std::make_unique<WorkflowAnalysisController>(QVariantMap{{u"workflowId"_s, workflowId.toInt()}});
             });
             return new WorkflowAnalysisDashboard;
         },
         [&] { return !analysis->isLoading() && !analysis->analytics.isEmpty(); },
         {u"flow-chart"_s, u"clock"_s, u"nodes"_s, u"circle_pause"_s, u"copy"_s, u"delete"_s}},
        {u"chat_list_small"_s, phone, [] { return new ChatWorkflowScreen; },
         [&] { return !chat->isLoading() && !chat->chatList.isEmpty(); }, {u"flow_chart"_s, u"arrow_right_small"_s}},
        {u"chat_small"_s, phone, [] { return new ChatWorkflowDetailsScreen; },
         [&] { return chat->chatDetail().has_value() && !chat->isDetailLoading(); }, {u"flow_chart"_s, u"ai_icon"_s, u"business_mail"_s}},
    };
    for (const Page &p : pages) {
        SCOPED_TRACE(p.name.toStdString());
        // Lives for one pass and is declared before the page, so it is still in force when the
        // page is deleted at the end of the loop.
        AppLookScope look(*window, p.size);
        QWidget *page = p.open();
        window->layout()->addWidget(page);
        ASSERT_TRUE(waitUntil(p.ready));
        TestClock::flush();
        settleAnimations();
        QCoreApplication::processEvents();
        saveShot(*window, u"workflows"_s, u"walk_"_s + p.name);
        // The faults are joined into one string and compared with an empty one, so a failure
        // prints every part that cannot be read and not just their number.
        EXPECT_EQ(unreadableParts(*page).join(u"; "_s).toStdString(), "");
        EXPECT_EQ(sticksOut(*page).join(u"; "_s).toStdString(), "");
        for (const QString &icon : p.icons)
            EXPECT_NE(test_support::findIcon(page, icon), nullptr)
                << icon.toStdString() << " among " << test_support::shownIconNames(page).join(u' ').toStdString();
        // Deleting the page also takes it out of the window's layout, so the next page has the
        // window to itself and neither its measurements nor its picture include this one.
        delete page;
    }
}
