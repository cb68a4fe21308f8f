/*
 * Stacks three hosts, for the header, the tab strip and the body, and changes a part by putting a
 * whole new widget into its host. The constructor fills all three once and ties the header alone
 * to the controller's values; the body is made anew only through selectTab. Both a tap on the
 * strip and a call from code go through selectTab, which writes m_tab before it touches the strip.
 * Loading starts with the first show event, and its results reach the header through the watched
 * values.
 */
#include "app/workflows/analysis/desktop/workflow_analysis_screen_desktop.h"

#include "app/lists/table/dt_page_chrome.h"
#include "app/ui_kit/skeletons/desktop_page_skeletons.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/text_style.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/workflows/analysis/workflow_analysis_texts.h"
#include "app/workflows/analysis/workflow_analysis_widgets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The order has to match the Tab enum, because strip indexes are cast to Tab and back: index 2 is
// "Inspector" here and Tab::inspector there.
const QStringList kAnalysisTabLabels{u"Dashboard"_s, u"Lead"_s, u"Inspector"_s, u"Canvas"_s, u"Settings"_s, u"Email"_s};

// The new part shows at once, so the page is never laid out without it: a
// header made again takes no room away from the tab under it for a moment.
void analysisScreenReplace(QVBoxLayout *host, QWidget *&current, QWidget *next)
{
    // A named local, so that it lives from before the new part goes in until after it stands in
    // the host.
    const ColumnRefill refill(host);
    // current is a reference to the page's own pointer (m_header, m_tabs or m_body), so the member
    // follows the exchange. Whatever is needed from the old widget must be read before this call.
    current = next;
    host->addWidget(next);
}

} // namespace

WorkflowAnalysisScreenDesktop::WorkflowAnalysisScreenDesktop(QString workflowId, QWidget *parent)
    : QWidget(parent), m_workflowId(std::move(workflowId)), m_ctrl(&WorkflowAnalysisController::findOrPut())
{
    setObjectName(u"WorkflowAnalysisScreenDesktop"_s);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(20, 16, 20, 16);
    page->setSpacing(16);
    m_headerHost = new QVBoxLayout;
    page->addLayout(m_headerHost);
    QFrame *card = wf_ui::card(QColor(0xFFE5E7EB), 12);
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(1, 1, 1, 1);
    cardLayout->setSpacing(0);
    m_tabsHost = new QVBoxLayout;
    m_bodyHost = new QVBoxLayout;
    m_bodyHost->setContentsMargins(16, 12, 16, 12);
    cardLayout->addLayout(m_tabsHost);
    cardLayout->addLayout(m_bodyHost, 1);
    page->addWidget(card, 1);

    WorkflowAnalysisController &c = *m_ctrl;
    // One handler serves all five values, and each change makes the whole header anew. The body is
    // not tied to them here, so a status change leaves the open tab as it is.
    auto header = [this] { rebuildHeader(); };
    c.isLoading.watch(this, header);
    c.workflowDetail.watch(this, header);
    c.analytics.watch(this, header);
    c.workflowStatus.watch(this, header);
    c.isStatusUpdating.watch(this, header);
    rebuildHeader();
    rebuildTabs();
    rebuildBody();
}

void WorkflowAnalysisScreenDesktop::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the page is shown again, for example on return from another
    // page; the flag keeps the loading to the first.
    if (m_started)
        return;
    m_started = true;
    if (m_ctrl && !m_workflowId.isEmpty())
        [[maybe_unused]] auto loading = m_ctrl->refreshData(m_workflowId);
}

void WorkflowAnalysisScreenDesktop::selectTab(Tab tab)
{
    // Written before the strip moves: should the strip report the move back, its callback finds
    // the index equal to m_tab and does not call selectTab a second time.
    m_tab = tab;
    if (auto *strip = qobject_cast<DtTabStrip *>(m_tabs))
        strip->setCurrentIndex(int(tab));
    rebuildBody();
}

void WorkflowAnalysisScreenDesktop::rebuildHeader()
{
    if (!m_ctrl)
        return;
    WorkflowAnalysisController &c = *m_ctrl;
    QWidget *header = nullptr;
    // The placeholder shows only when there is nothing to tell yet. A reload over a known detail
    // or known analytics keeps the real header.
    if (c.isLoading() && !c.workflowDetail().has_value() && c.analytics.isEmpty()) {
        header = new WorkflowAnalysisHeaderSkeleton;
        // Over a read again it stands at the height of the header it stands
        // in for, so the tab under it keeps its height and the reader's place.
        if (m_header && m_header->objectName() == u"workflowAnalysisHeader")
            header->setMinimumHeight(m_header->height());
    } else {
        header = new QWidget;
        header->setObjectName(u"workflowAnalysisHeader"_s);
        auto *row = new QHBoxLayout(header);
        row->setContentsMargins(0, 0, 0, 0);
        auto *titleBlock = new QVBoxLayout;
        titleBlock->setSpacing(6);
        const WorkflowAnalyticsModel *record = c.analytics.isEmpty() ? nullptr : &c.analytics.at(0);
        // The detail's name comes first, then the analytics record's. A detail with an empty name
        // does not fall back to the record; it goes straight to the fixed title below.
        QString title = c.workflowDetail() ? c.workflowDetail()->name : (record ? record->workflowName : QString());
        if (title.isEmpty())
            title = u"Workflow Details"_s;
        QLabel *titleLabel = wf_ui::elided(title, 18, 700, QColor(0xFF1B1B1B));
        titleLabel->setObjectName(u"workflowAnalysisTitle"_s);
        titleBlock->addWidget(titleLabel);
        auto *meta = new QHBoxLayout;
        meta->setSpacing(8);
        QString status = c.workflowStatus();
        if (status.isEmpty() && record)
            status = record->workflowStatus;
        QString pillLabel;
        const workflow_texts::PillColors colors = workflow_texts::workflowStatusPill(status, &pillLabel);
        QLabel *pill = wf_ui::pill(pillLabel, colors.fill, colors.text, 10, 11);
        pill->setObjectName(u"workflowStatusPill"_s);
        meta->addWidget(pill);
        // Without an analytics record both counts read 0.
        meta->addWidget(wf_ui::label(QString::number(record ? record->nodeCount : 0) + u" nodes \u00B7 "_s
                                         + QString::number(record ? record->edgeCount : 0) + u" edges"_s,
                                     12, 400, QColor(0xFF677489)));
        meta->addStretch();
        titleBlock->addLayout(meta);
        row->addLayout(titleBlock, 1);

        auto *statusButton = new QPushButton;
        statusButton->setObjectName(u"workflowStatusButton"_s);
        statusButton->setMinimumSize(96, 36);
        statusButton->setCursor(Qt::PointingHandCursor);
        statusButton->setStyleSheet(
            u"QPushButton { color: #16A34A; border: 1px solid #16A34A; border-radius: 6px; background: white;"
            " font-size: 13px; font-weight: 600; padding: 0 14px; }"_s);
        const bool paused = c.workflowStatus() == u"paused";
        // During an update the button carries a spinner in place of its text and takes no clicks.
        // Nothing has to remove the spinner, since the next change of isStatusUpdating makes a new
        // header with a new button.
        if (c.isStatusUpdating()) {
            statusButton->setEnabled(false);
            auto *inner = new QHBoxLayout(statusButton);
            auto *spinner = new LoadingSpinner;
            spinner->setColor(QColor(0xFF16A34A));
            spinner->setDiameter(16);
            inner->addWidget(spinner, 0, Qt::AlignCenter);
        } else {
            statusButton->setText(paused ? u"Activate"_s : u"Pause"_s);
        }
        // paused is copied, so a click does what this button's label says. The controller is
        // checked at the click, because it may have gone since the header was built.
        connect(statusButton, &QPushButton::clicked, this, [this, paused] {
            if (!m_ctrl)
                return;
            if (paused) {
                [[maybe_unused]] auto running = m_ctrl->activateWorkflow();
            } else {
                [[maybe_unused]] auto running = m_ctrl->pauseWorkflow();
            }
        });
        row->addWidget(statusButton);
        row->addSpacing(10);
        auto *save = new PrimaryButton(u"Save"_s);
        save->setObjectName(u"workflowSaveButton"_s);
        save->setFixedButtonHeight(36);
        save->setFixedButtonWidth(90);
        // The kit's padding is in design units, scaled to the window: in a
        // 36 px button it would leave the label no room.
        save->setPadding(QMargins(0, 0, 0, 0));
        save->setRadius(6);
        save->setTextColor(Qt::white);
        // A white 13 px semi-bold label, as the status button's.
        save->setTextStyle(TextStyle::make(QFont::DemiBold, 13, Qt::white));
        save->setAction([this] {
            if (!m_ctrl)
                return;
            const QString id = m_ctrl->currentWorkflowId();
            if (!id.isEmpty())
                [[maybe_unused]] auto reloading = m_ctrl->refreshData(id);
        });
        row->addWidget(save);
    }
    // The exchange comes last because the placeholder's height is read from the old header, which
    // m_header must still point to above.
    analysisScreenReplace(m_headerHost, m_header, header);
}

// Made once: a tap moves the strip's own choice, and a tab chosen by code
// moves it too.
void WorkflowAnalysisScreenDesktop::rebuildTabs()
{
    QList<DtTabItem> items;
    for (const QString &label : kAnalysisTabLabels)
        items.append(DtTabItem{label, std::nullopt});
    // The callback drops indexes outside the labels, such as -1, and the tab already open, so the
    // body is not rebuilt for nothing.
    auto *strip = new DtTabStrip(items, int(m_tab), [this](int index) {
        if (index >= 0 && index < kAnalysisTabLabels.size() && Tab(index) != m_tab)
            selectTab(Tab(index));
    });
    strip->setObjectName(u"workflowAnalysisTabs"_s);
    analysisScreenReplace(m_tabsHost, m_tabs, strip);
}

void WorkflowAnalysisScreenDesktop::rebuildBody()
{
    if (!m_ctrl)
        return;
    WorkflowAnalysisController &c = *m_ctrl;
    // Each Tab has its case below. A new one needs its own as well, or body stays null and no
    // widget goes into the host.
    QWidget *body = nullptr;
    switch (m_tab) {
    case Tab::dashboard:
        // Its placeholder stands inside it while the analytics load.
        body = workflow_desktop_tabs::dashboard(c);
        break;
    case Tab::lead:
        body = workflow_desktop_tabs::lead(c);
        break;
    case Tab::inspector:
        body = workflow_desktop_tabs::inspector(c);
        break;
    case Tab::canvas:
        body = workflow_desktop_tabs::comingSoon(u"Canvas"_s);
        break;
    case Tab::settings:
        // The sub-tab goes in by reference to the page's field, which outlives the body; the next
        // settings body starts from the value left there. The email tab works the same way.
        body = workflow_desktop_tabs::settings(c, settingsSubTab);
        break;
    case Tab::email:
        body = workflow_desktop_tabs::email(c, emailSubTab);
        break;
    }
    analysisScreenReplace(m_bodyHost, m_body, body);
}
