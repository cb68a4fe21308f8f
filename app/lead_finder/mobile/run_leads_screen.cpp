/*
 * Shows one run as a stack of four pages: spinner, load failure, no leads, and the list with its
 * header panel. The pages are built once in the constructor; after that, each change of the
 * controller's watched flags or leads calls follow(), which picks the page and brings the cards,
 * the count line and two buttons up to date. Clicks go the other way, straight to the controller,
 * and their effect comes back through the same watched values. The controller is held by reference
 * and has to outlive the screen.
 */
#include "app/lead_finder/mobile/run_leads_screen.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/lead_finder/lead_cards.h"
#include "app/lead_finder/outreach_sheet.h"
#include "app/lead_finder/run_leads_controller.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/table/showing_list_count.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/lead_finder/find_leads_models.h"
#include "platform/text/plain_labels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QWidget *runLeadsStat(int value, const QString &label)
{
    auto *stat = new QWidget;
    auto *column = new QVBoxLayout(stat);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel *number = lead_cards::plainLabel(QString::number(value), u"color: #111827; font-weight: 700; font-size: 15px;"_s, true);
    number->setAlignment(Qt::AlignCenter);
    QLabel *name = lead_cards::plainLabel(label, u"color: #6B7280; font-size: 11px;"_s, true);
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(number);
    column->addWidget(name);
    return stat;
}

// One action of the header panel: the blue icon above its label in a rounded, thinly bordered box.
QToolButton *runLeadsAction(const QString &name, const QString &label, const QString &icon)
{
    auto *button = new QToolButton;
    button->setText(platform::mnemonicSafe(label));
    // The name is the key by which actionButton() finds this button, so changing it breaks that
    // lookup.
    button->setObjectName(name);
    app_icon::setIcon(button, icon, 18, QColor(0x21, 0x96, 0xF3));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(56);
    button->setStyleSheet(u"QToolButton { background: white; color: #2196F3; border: 1px solid #E5E7EB; border-radius: 10px;"
                          u" font-weight: 600; padding: 6px 4px; }"_s);
    return button;
}

} // namespace

RunLeadsScreen::RunLeadsScreen(RunLeadsController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(u"RunLeadsScreen"_s);
    setAutoFillBackground(true);
    setStyleSheet(u"#RunLeadsScreen { background: #F9FAFB; }"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(lead_cards::backBar(controller.title()));
    // The sheet is opened on the controller's signal and not in the button's click handler, so the
    // controller decides whether to open it and whether it asks for a password.
    connect(&controller, &RunLeadsController::outreachSheetRequested, this, [this](qint64 runId, bool askPassword) {
        OutreachSheet::open(this, runId, askPassword, 0.6);
    });
    // Each state is made once; the list follows the leads and the busy flags
    // in place, so an enrichment or a download leaves it where it was read.
    m_states = new QStackedWidget;
    outer->addWidget(m_states, 1);
    auto *loading = new QWidget;
    auto *center = new QVBoxLayout(loading);
    center->addStretch();
    center->addWidget(new LoadingSpinner, 0, Qt::AlignCenter);
    center->addStretch();
    m_loading = loading;
    m_states->addWidget(m_loading);
    EmptyStateWidget::Options failed;
    failed.description = u"Could not fetch leads for this run."_s;
    failed.buttonText = u"Retry"_s;
    failed.isPrimaryBtnShow = true;
    // The returned value is not waited for: the page changes when the watched flags do.
    failed.onButtonPressed = [this] { [[maybe_unused]] auto loading = m_controller.fetch(); };
    m_failed = new EmptyStateWidget(u"Failed to load leads"_s, failed);
    m_states->addWidget(m_failed);
    EmptyStateWidget::Options none;
    none.description = u"This run did not produce any leads."_s;
    m_empty = new EmptyStateWidget(u"No leads found"_s, none);
    m_states->addWidget(m_empty);
    // makeList() also fills m_cards, m_count, m_download, m_enrich and m_refreshList. follow()
    // uses them all without a check, so this has to come before the watches and the first
    // follow().
    m_states->addWidget(makeList());

    for (platform::RxBool *flag : {&controller.isLoading, &controller.hasError, &controller.isEnriching, &controller.isDownloading})
        flag->watch(this, [this] { follow(); });
    controller.leads.watch(this, [this] { follow(); });
    // Chooses the first page from what the controller holds already, which may be a finished load.
    follow();
}

// Builds the list page and returns its pull-to-refresh wrapper, which is the widget the stack
// holds. The title, query and figures are read from the run once, here; follow() later changes the
// cards, the count line and the Download and Enrich buttons.
QWidget *RunLeadsScreen::makeList()
{
    RunLeadsController &c = m_controller;
    // Filled in by scrollColumn(), which hands back the layout inside the scroll area for the
    // panel, the count line and the cards.
    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = lead_cards::scrollColumn(column, 16, 8);

    auto *panel = new QFrame;
    panel->setObjectName(u"runLeadsPanel"_s);
    panel->setStyleSheet(u"#runLeadsPanel { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }"_s);
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(14, 14, 14, 14);
    panelColumn->setSpacing(10);
    panelColumn->addWidget(lead_cards::plainLabel(c.title(), u"color: #111827; font-weight: 700; font-size: 16px;"_s, true));
    // At most two lines, cut with "…".
    QLabel *query = lead_cards::linesLabel(c.run.searchQuery, u"color: #6B7280; font-size: 12px;"_s, 2);
    query->setObjectName(u"runLeadsQuery"_s);
    // A run without a query leaves no empty line between the title and the figures.
    query->setVisible(!c.run.searchQuery.isEmpty());
    panelColumn->addWidget(query);
    auto *stats = new QHBoxLayout;
    stats->addWidget(runLeadsStat(c.run.companiesFound, u"Companies"_s), 1);
    stats->addWidget(runLeadsStat(c.run.peopleFound, u"People"_s), 1);
    stats->addWidget(runLeadsStat(c.run.leadsCount, u"Leads"_s), 1);
    stats->addWidget(runLeadsStat(c.run.emailsEnriched, u"Emails"_s), 1);
    stats->addWidget(runLeadsStat(c.run.creditsUsed, u"Credits"_s), 1);
    panelColumn->addLayout(stats);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color: #E5E7EB;"_s);
    panelColumn->addWidget(divider);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    m_download = runLeadsAction(u"Download"_s, u"Download"_s, u"file_upload_line"_s);
    connect(m_download, &QToolButton::clicked, this, [this] { [[maybe_unused]] auto saving = m_controller.downloadPdf(); });
    actions->addWidget(m_download, 1);
    // Made without a label because follow() writes it, with the number of leads still lacking an
    // email.
    m_enrich = runLeadsAction(u"Enrich"_s, QString(), u"mail-line"_s);
    connect(m_enrich, &QToolButton::clicked, this, [this] { [[maybe_unused]] auto enriching = m_controller.enrich(); });
    actions->addWidget(m_enrich, 1);
    QToolButton *outreach = runLeadsAction(u"Outreach"_s, u"Outreach"_s, u"send_icon"_s);
    connect(outreach, &QToolButton::clicked, this, [this] { m_controller.showOutreachSheet(); });
    actions->addWidget(outreach, 1);
    panelColumn->addLayout(actions);
    column->addWidget(panel);

    // The lists' own count line: "Showing", the number in bold, "leads".
    m_count = new ShowingListCount([this] { return int(m_controller.leads().size()); }, u"leads"_s, false, false);
    m_count->setObjectName(u"runLeadsCount"_s);
    column->addWidget(m_count);
    column->addStretch();
    // Cards are keyed by the lead's id, so a card belongs to its lead and not to a position in the
    // list.
    m_cards.emplace(
        column, [](const FindLeadsRunLeadModel &lead) { return lead.id; },
        [](const FindLeadsRunLeadModel &lead) { return new LeadCard(lead); },
        KeyedRows<qint64, FindLeadsRunLeadModel>::Refresh{}, 2);
    RunLeadsController *controller = &c;
    m_refreshList = new AppSmartRefresh(scroll, {.guard = this,
                                                 .refresh = [controller] { return controller->fetch(); },
                                                 .failed = [controller] { return controller->hasError(); }});
    return m_refreshList;
}

// Brings the whole screen in line with the controller. It works from the present values alone and
// not from what changed, so one handler serves all the watches and an extra call does no harm.
void RunLeadsScreen::follow()
{
    RunLeadsController &c = m_controller;
    // The order of the tests matters. Loading comes first, so a retry shows the spinner even if
    // the error flag is still set; the error comes before the empty test, so a failed load with no
    // leads is not reported as a run without leads.
    if (c.isLoading()) {
        m_states->setCurrentWidget(m_loading);
    } else if (c.hasError()) {
        m_states->setCurrentWidget(m_failed);
    } else if (c.leads().isEmpty()) {
        m_states->setCurrentWidget(m_empty);
    } else {
        m_states->setCurrentWidget(m_refreshList);
    }
    // From here on everything is updated whichever page shows, so the list is current when its
    // turn comes.
    m_cards->update(c.leads());
    m_count->refresh();
    m_download->setText(c.isDownloading() ? u"..."_s : u"Download"_s);
    // The button is hidden, not disabled, when there is nothing to enrich, and the other two share
    // its room.
    m_enrich->setVisible(c.canEnrich());
    // With 3 leads lacking an email it reads "Enrich (3)", and "..." while the enrichment runs.
    m_enrich->setText(platform::mnemonicSafe(c.isEnriching() ? u"..."_s
                                                             : u"Enrich (%1)"_s.arg(c.leadsWithoutEmail())));
}

QStringList RunLeadsScreen::shownTexts() const
{
    return lead_cards::visibleTexts(m_states->currentWidget());
}

QAbstractButton *RunLeadsScreen::actionButton(const QString &name) const
{
    // Only the current page is searched, so "Download" gives null while the spinner shows. The
    // visibility test is relative to the stack: a hidden Enrich gives null too, yet the lookup
    // works before the window is shown.
    QAbstractButton *found = m_states->currentWidget()->findChild<QAbstractButton *>(name);
    return found && found->isVisibleTo(m_states) ? found : nullptr;
}

bool RunLeadsScreen::isListShown() const
{
    // With the failure or empty page in front this is false, even though m_refreshList exists.
    return m_states && m_states->currentWidget() == m_refreshList;
}
