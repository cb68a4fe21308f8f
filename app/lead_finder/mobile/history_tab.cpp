#include "app/lead_finder/mobile/history_tab.h"
#include "app/lists/panels/page_states.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "app/lead_finder/find_leads_controller.h"
#include "app/lead_finder/lead_cards.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/table/dt_load_error.h"

#include "platform/locator/locator.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString historyStatusColor(const QString &status)
{
    if (status == u"completed"_s)
        return u"#22C55E"_s;
    if (status == u"failed"_s)
        return u"#DB0000"_s;
    return u"#E65100"_s;
}

// A card that reacts to a tap anywhere on it.
class HistoryRunCard : public QPushButton
{
public:
    explicit HistoryRunCard(const FindLeadsRunModel &run)
    {
        setObjectName(u"historyRunCard"_s);
        setProperty("runId", run.id);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(u"#historyRunCard { background: white; border: 1px solid #E2E8F0; border-radius: 12px; text-align: left; }"_s);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 12, 14, 12);
        column->setSpacing(4);
        auto *header = new QHBoxLayout;
        const QString title = !run.scheduleName.isEmpty() ? run.scheduleName
            : !run.userIcpName.isEmpty()                 ? run.userIcpName
                                                         : u"Unnamed"_s;
        header->addWidget(lead_cards::plainLabel(title, u"color: #111827; font-weight: 600; font-size: 14px;"_s), 1);
        const bool manual = run.trigger == u"manual"_s;
        header->addWidget(lead_cards::badge(manual ? u"Manual"_s : u"AI Search"_s, manual ? u"#2196F3"_s : u"#FF9500"_s));
        header->addWidget(lead_cards::badge(run.status, historyStatusColor(run.status)));
        column->addLayout(header);
        column->addWidget(lead_cards::plainLabel(lead_cards::localStamp(run.createdOn), u"color: #6B7280; font-size: 11px;"_s));
        auto *stats = new QHBoxLayout;
        const QList<std::tuple<QString, int, QString>> figures{
            {u"company.svg"_s, run.companiesFound, u"Companies"_s}, {u"teams_more.svg"_s, run.peopleFound, u"People"_s},
            {u"person_add.svg"_s, run.leadsCount, u"Leads"_s},      {u"mail.svg"_s, run.emailsEnriched, u"Emails"_s},
            {u"coins.svg"_s, run.creditsUsed, u"Credits"_s}};
        for (const auto &[icon, value, label] : figures) {
            if (stats->count() > 0)
                stats->addWidget(lead_cards::verticalSeparator());
            stats->addWidget(lead_cards::stat(icon, QString::number(value), label), 1);
        }
        column->addSpacing(6);
        column->addLayout(stats);
        if (!run.searchQuery.isEmpty()) {
            QLabel *query = lead_cards::plainLabel(run.searchQuery, u"color: #6B7280; font-size: 12px;"_s);
            query->setWordWrap(true);
            query->setMaximumHeight(query->fontMetrics().lineSpacing() * 2 + 2);
            column->addSpacing(6);
            column->addWidget(query);
        }
        for (QLabel *label : findChildren<QLabel *>())
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
};

} // namespace

const QList<HistoryTab::View> &HistoryTab::views()
{
    static const QList<View> list{{u"All"_s, QString(), u"runs"_s},
                                  {u"Manual"_s, u"manual"_s, u"manual runs"_s},
                                  {u"AI Search"_s, u"ai_search"_s, u"AI runs"_s},
                                  {u"Scheduled"_s, u"scheduled"_s, u"scheduled runs"_s}};
    return list;
}

QList<FindLeadsRunModel> HistoryTab::runsOf(const View &view, const QList<FindLeadsRunModel> &runs)
{
    if (view.trigger.isEmpty())
        return runs;
    QList<FindLeadsRunModel> matching;
    for (const FindLeadsRunModel &run : runs) {
        if (run.trigger == view.trigger)
            matching.append(run);
    }
    return matching;
}

QString HistoryTab::countLine(const View &view, const QList<FindLeadsRunModel> &runs, int runsTotal)
{
    const qsizetype count = view.trigger.isEmpty() ? runsTotal : runsOf(view, runs).size();
    return u"Showing %1 %2"_s.arg(QString::number(count), view.noun);
}

HistoryTabController::HistoryTabController()
{
    for (RefreshController *&refresh : m_refresh)
        refresh = new RefreshController(this);
}

HistoryTabController::~HistoryTabController() = default;

RefreshController *HistoryTabController::refreshController(int view) const
{
    return m_refresh.at(std::clamp(view, 0, int(m_refresh.size()) - 1));
}

void HistoryTabController::onInit()
{
    flc = &FindLeadsController::findOrPut();
    if (flc->runs().isEmpty() && !flc->isLoadingRuns()) {
        [[maybe_unused]] auto loading = flc->fetchRuns();
    }
}

QCoro::Task<void> HistoryTabController::onRefresh()
{
    QPointer<HistoryTabController> self(this);
    QCoro::Task<void> loading = flc->fetchRuns(true);
    co_await std::move(loading);
    if (self)
        resetAllControllers();
}

void HistoryTabController::resetAllControllers()
{
    for (RefreshController *refresh : m_refresh) {
        refresh->refreshCompleted();
        refresh->resetNoData();
    }
}

QCoro::Task<void> HistoryTabController::onLoading(RefreshController *refresh)
{
    if (!flc->hasMoreRuns()) {
        refresh->loadNoData();
        co_return;
    }
    QPointer<HistoryTabController> self(this);
    QPointer<RefreshController> state(refresh);
    QCoro::Task<void> loading = flc->fetchRuns();
    co_await std::move(loading);
    if (!self || !state)
        co_return;
    if (flc->hasMoreRuns())
        state->loadComplete();
    else
        state->loadNoData();
}

HistoryTab::HistoryTab(FindLeadsController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_tabs(platform::Locator::instance().findOrPut<HistoryTabController>(
          [] { return std::make_unique<HistoryTabController>(); }))
{
    setObjectName(u"HistoryTab"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QStringList labels;
    for (const View &view : views())
        labels.append(view.label);
    outer->addWidget(new AppTabBarCommonWidget(labels, [this](int index) { selectView(index); }, &m_tabs.tabController));
    m_body = new QVBoxLayout;
    outer->addLayout(m_body, 1);
    const auto queue = [this] { lead_cards::queueOnce(this, m_rebuildQueued, [this] { rebuild(); }); };
    controller.runs.watch(this, queue);
    controller.isLoadingRuns.watch(this, queue);
    controller.hasMoreRuns.watch(this, queue);
    controller.runsTotal.watch(this, queue);
    controller.runsError.watch(this, queue);
    m_tabs.tabController.watch(this, queue);
    rebuild();
}

void HistoryTab::rebuild()
{
    lead_cards::dropContent(m_body, m_content);
    const int viewIndex = std::clamp(m_tabs.tabController(), 0, int(views().size()) - 1);
    const View &view = views().at(viewIndex);
    const QList<FindLeadsRunModel> shown = runsOf(view, m_controller.runs());
    if (m_controller.isLoadingRuns() && m_controller.runs().isEmpty()) {
        m_content = lead_cards::spinnerPane();
    } else if (m_controller.runs().isEmpty() && !m_controller.runsError().isEmpty()) {
        auto *failed = new DtLoadErrorPanel(u"runs"_s, [this] { [[maybe_unused]] auto loading = m_controller.fetchRuns(true); });
        failed->setObjectName(u"historyLoadError"_s);
        failed->setReason(m_controller.runsError());
        m_content = failed;
    } else if (shown.isEmpty()) {
        EmptyStateWidget::Options options;
        options.description = u"Search results will appear here after your first run."_s;
        m_content = new EmptyStateWidget(u"No runs yet"_s, options);
    } else {
        QVBoxLayout *column = nullptr;
        QScrollArea *scroll = lead_cards::scrollColumn(column, 16, 10);
        column->setContentsMargins(16, 12, 16, 12);
        column->addWidget(lead_cards::plainLabel(countLine(view, m_controller.runs(), m_controller.runsTotal()),
                                       u"color: #6B7280; font-size: 12px;"_s));
        for (const FindLeadsRunModel &run : shown) {
            auto *card = new HistoryRunCard(run);
            connect(card, &QPushButton::clicked, this, [this, run] { emit runOpened(run); });
            column->addWidget(card);
        }
        if (m_controller.hasMoreRuns() && m_controller.isLoadingRuns()) {
            // The next page on its way: a small spinner where the button stands.
            column->addWidget(pageSpinner({.diameter = 20, .stroke = 2}), 0, Qt::AlignHCenter);
        } else if (m_controller.hasMoreRuns()) {
            auto *more = new QPushButton(u"Load more"_s);
            more->setObjectName(u"loadMoreRuns"_s);
            more->setStyleSheet(u"QPushButton { color: #2196F3; background: transparent; border: none; padding: 8px; }"_s);
            connect(more, &QPushButton::clicked, this, [this, viewIndex] {
                [[maybe_unused]] auto loading = m_tabs.onLoading(m_tabs.refreshController(viewIndex));
            });
            column->addWidget(more);
        }
        column->addStretch();
        m_content = scroll;
    }
    m_body->addWidget(m_content);
}

void HistoryTab::selectView(int index)
{
    m_tabs.tabController.set(index);
}

QStringList HistoryTab::shownTexts() const
{
    return m_content ? lead_cards::visibleTexts(m_content) : QStringList();
}

bool HistoryTab::tapRun(qint64 runId)
{
    if (!m_content)
        return false;
    for (QPushButton *card : m_content->findChildren<QPushButton *>(u"historyRunCard"_s)) {
        if (card->property("runId").toLongLong() == runId) {
            card->click();
            return true;
        }
    }
    return false;
}
