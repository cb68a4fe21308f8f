/*
 * Puts the lead finder's five tabs under one app bar and lays the results of a running search over
 * them. The selected tab lives in m_tab: the tab bar and selectTab() write it, and watchers on it
 * switch the page and build History on its first visit. An outer stack holds the tabs at index 0
 * and, after the controller reports a started search, the results screen, which is dropped again
 * when the user leaves it.
 */
#include "app/lead_finder/mobile/find_leads_screen.h"

#include "app/bulk_import/ui/pickers/add_leads_tab.h"
#include "app/lead_finder/find_leads_controller.h"
#include "app/lead_finder/lead_cards.h"
#include "app/lead_finder/mobile/find_results_screen.h"
#include "app/lead_finder/mobile/history_tab.h"
#include "app/lead_finder/mobile/scheduler_tab.h"
#include "app/lead_finder/mobile/search_tab.h"
#include "app/lead_finder/mobile/settings_tab.h"
#include "app/lead_finder/outreach_sheet.h"
#include "app/lists/controls/tab_switcher.h"

#include "platform/router/router.h"

#include <QFrame>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The pickers' people go to the contacts while the lead finder is open.
QCoro::Task<void> findLeadsScreenAddPeople(QPointer<FindLeadsController> controller, QJsonArray people)
{
    if (!controller)
        co_return;
    QCoro::Task<void> adding = controller->addToContacts(std::move(people));
    co_await std::move(adding);
}

// A coroutine only because the import callback has to return a task; it finishes without waiting
// for anything.
QCoro::Task<void> findLeadsScreenAfterImport(QPointer<FindLeadsController> controller)
{
    if (controller)
        controller->showOutreachSheet();
    co_return;
}

} // namespace

QStringList FindLeadsScreen::tabTitles()
{
    // The order has to match the pages added to m_pages and the tab constants in the header:
    // Scheduler is 2, History 3 and Settings 4.
    return {u"Search"_s, u"Add Leads"_s, u"Scheduler"_s, u"History"_s, u"Settings"_s};
}

FindLeadsScreen::FindLeadsScreen(QWidget *parent)
    : QWidget(parent)
    , m_controller(FindLeadsController::findOrPut())
{
    setObjectName(u"FindLeadsScreen"_s);
    setAutoFillBackground(true);
    setStyleSheet(u"#FindLeadsScreen { background: #F9FAFB; }"_s);
    auto *rootLayout = new QVBoxLayout(this);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    m_root = new QStackedWidget;
    rootLayout->addWidget(m_root);
    auto *main = new QWidget;
    m_root->addWidget(main);
    auto *outer = new QVBoxLayout(main);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    outer->addWidget(lead_cards::backBar(u"Find Leads"_s));
    outer->addWidget(new AppTabBarCommonWidget(tabTitles(), [this](int index) { selectTab(index); }, &m_tab));

    m_pages = new QStackedWidget;
    outer->addWidget(m_pages, 1);

    // Search: the AI or ICP mode over its submit bar.
    m_search = new SearchTab(m_controller);
    m_pages->addWidget(m_search);

    // Add Leads: people from the contacts, a CSV file or the leads.
    QPointer<FindLeadsController> controller(&m_controller);
    AddLeadsTab::Callbacks callbacks;
    // This lambda is not a coroutine itself; it calls a free one whose frame holds its own copies
    // of the pointer and the people. A coroutine lambda would reach its capture through the lambda
    // object even after a suspension.
    callbacks.onAddContacts = [controller](QJsonArray people) {
        return findLeadsScreenAddPeople(controller, std::move(people));
    };
    callbacks.onAddFromLeads = callbacks.onAddContacts;
    callbacks.onImportCsv = [controller] { return findLeadsScreenAfterImport(controller); };
    m_addLeads = new AddLeadsTab(std::move(callbacks));
    m_pages->addWidget(m_addLeads);
    m_scheduler = new SchedulerTab(m_controller);
    connect(m_scheduler, &SchedulerTab::editorRequested, this, [](const std::optional<FindLeadsScheduleModel> &schedule) {
        platform::Router *router = platform::Router::instance();
        if (!router)
            return;
        // Without a schedule the arguments stay empty, so the route gets no "schedule" key at all.
        QVariantMap args;
        if (schedule)
            args.insert(u"schedule"_s, QVariant::fromValue(*schedule));
        router->toNamed(u"/find-leads/schedule"_s, args);
    });
    m_pages->addWidget(m_scheduler);
    // History is built when first shown: it loads the first runs page then.
    auto *historyHolder = new QWidget;
    auto *historyLayout = new QVBoxLayout(historyHolder);
    historyLayout->setContentsMargins(0, 0, 0, 0);
    m_pages->addWidget(historyHolder);
    m_tab.watch(this, [this, historyLayout] {
        // Once built, the tab is kept, so coming back to it does not make a second one.
        if (m_tab() != kHistoryTab || m_history)
            return;
        m_history = new HistoryTab(m_controller);
        connect(m_history, &HistoryTab::runOpened, this, [](const FindLeadsRunModel &run) {
            if (platform::Router *router = platform::Router::instance())
                router->toNamed(u"/find-leads/run"_s, {{u"run"_s, QVariant::fromValue(run)}});
        });
        historyLayout->addWidget(m_history);
    });
    m_settings = new SettingsTab(m_controller);
    m_pages->addWidget(m_settings);

    connect(&m_controller, &FindLeadsController::outreachSheetRequested, this, [this](qint64 runId, bool askPassword) {
        OutreachSheet::open(this, runId, askPassword, 0.5);
    });
    // A started search shows its results over the tabs until they are left.
    connect(&m_controller, &FindLeadsController::searchStarted, this, [this] {
        // A search started while results are showing keeps the screen already there, which follows
        // the same controller.
        if (m_results)
            return;
        m_results = new FindResultsScreen(m_controller);
        connect(m_results, &FindResultsScreen::left, this, [this] {
            // The tabs come back first. The signal is sent from inside the results screen, so that
            // screen is deleted later, and the cleared pointer lets the next search make a new
            // one.
            m_root->setCurrentIndex(0);
            m_results->deleteLater();
            m_results = nullptr;
        });
        m_root->addWidget(m_results);
        m_root->setCurrentWidget(m_results);
    });
    m_tab.watch(this, [this] { m_pages->setCurrentIndex(m_tab()); });
    m_pages->setCurrentIndex(0);
}

// Ignores an index without a page, such as -1 or 5. The page itself is switched by the watcher on
// m_tab.
void FindLeadsScreen::selectTab(int index)
{
    if (index >= 0 && index < m_pages->count())
        m_tab.set(index);
}

AiSearchTab *FindLeadsScreen::aiSearchTab() const
{
    return m_search->aiSearchTab();
}

PrimaryButton *FindLeadsScreen::findLeadsButton() const
{
    return m_search->findLeadsButton();
}
