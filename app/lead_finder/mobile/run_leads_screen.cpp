#include "app/lead_finder/mobile/run_leads_screen.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/lead_finder/lead_cards.h"
#include "app/lead_finder/outreach_sheet.h"
#include "app/lead_finder/run_leads_controller.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "platform/text/plain_labels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QScrollArea>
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
    m_body = new QVBoxLayout;
    outer->addLayout(m_body, 1);

    connect(&controller, &RunLeadsController::outreachSheetRequested, this, [this](qint64 runId, bool askPassword) {
        OutreachSheet::open(this, runId, askPassword, 0.6);
    });
    for (platform::RxBool *flag : {&controller.isLoading, &controller.hasError, &controller.isEnriching, &controller.isDownloading})
        flag->watch(this, [this] { rebuild(); });
    controller.leads.watch(this, [this] { rebuild(); });
    rebuild();
}

void RunLeadsScreen::rebuild()
{
    lead_cards::dropContent(m_body, m_content);
    m_refreshList = nullptr;
    RunLeadsController &c = m_controller;
    if (c.isLoading()) {
        auto *holder = new QWidget;
        auto *center = new QVBoxLayout(holder);
        center->addStretch();
        center->addWidget(new LoadingSpinner, 0, Qt::AlignCenter);
        center->addStretch();
        m_content = holder;
    } else if (c.hasError()) {
        EmptyStateWidget::Options options;
        options.description = u"Could not fetch leads for this run."_s;
        options.buttonText = u"Retry"_s;
        options.isPrimaryBtnShow = true;
        options.onButtonPressed = [this] { [[maybe_unused]] auto loading = m_controller.fetch(); };
        m_content = new EmptyStateWidget(u"Failed to load leads"_s, options);
    } else if (c.leads().isEmpty()) {
        EmptyStateWidget::Options options;
        options.description = u"This run did not produce any leads."_s;
        m_content = new EmptyStateWidget(u"No leads found"_s, options);
    } else {
        QVBoxLayout *column = nullptr;
        QScrollArea *scroll = lead_cards::scrollColumn(column, 16, 8);

        auto *panel = new QFrame;
        panel->setObjectName(u"runLeadsPanel"_s);
        panel->setStyleSheet(u"#runLeadsPanel { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }"_s);
        auto *panelColumn = new QVBoxLayout(panel);
        panelColumn->setContentsMargins(14, 14, 14, 14);
        panelColumn->setSpacing(10);
        panelColumn->addWidget(lead_cards::plainLabel(c.title(), u"color: #111827; font-weight: 700; font-size: 16px;"_s, true));
        QLabel *query = lead_cards::plainLabel(c.run.searchQuery, u"color: #6B7280; font-size: 12px;"_s, true);
        query->setMaximumHeight(query->fontMetrics().lineSpacing() * 2 + 2);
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
        QToolButton *download = runLeadsAction(u"Download"_s, c.isDownloading() ? u"..."_s : u"Download"_s, u"file_upload_line"_s);
        connect(download, &QToolButton::clicked, this, [this] { [[maybe_unused]] auto saving = m_controller.downloadPdf(); });
        actions->addWidget(download, 1);
        if (c.canEnrich()) {
            QToolButton *enrich = runLeadsAction(
                u"Enrich"_s, c.isEnriching() ? u"..."_s : u"Enrich (%1)"_s.arg(c.leadsWithoutEmail()), u"mail-line"_s);
            connect(enrich, &QToolButton::clicked, this, [this] { [[maybe_unused]] auto enriching = m_controller.enrich(); });
            actions->addWidget(enrich, 1);
        }
        QToolButton *outreach = runLeadsAction(u"Outreach"_s, u"Outreach"_s, u"send_icon"_s);
        connect(outreach, &QToolButton::clicked, this, [this] { m_controller.showOutreachSheet(); });
        actions->addWidget(outreach, 1);
        panelColumn->addLayout(actions);
        column->addWidget(panel);

        column->addWidget(lead_cards::plainLabel(u"Showing %1 leads"_s.arg(c.leads().size()), u"color: #6B7280; font-size: 12px;"_s, true));
        for (const FindLeadsRunLeadModel &lead : c.leads())
            column->addWidget(new LeadCard(lead));
        column->addStretch();
        RunLeadsController *controller = &c;
        m_refreshList = new AppSmartRefresh(scroll, {.guard = this,
                                                     .refresh = [controller] { return controller->fetch(); },
                                                     .failed = [controller] { return controller->hasError(); }});
        m_content = m_refreshList;
    }
    m_body->addWidget(m_content);
}

QStringList RunLeadsScreen::shownTexts() const
{
    return m_content ? lead_cards::visibleTexts(m_content) : QStringList();
}

QAbstractButton *RunLeadsScreen::actionButton(const QString &name) const
{
    return m_content ? m_content->findChild<QAbstractButton *>(name) : nullptr;
}
