/*
 * Builds the small-screen workflow page and its cards on top of one shared controller. The
 * screen's constructor makes the state widgets once (shimmer, failure panel, empty text, card
 * column, template strip) and watches the controller's values; a change runs refresh, which shows
 * the fitting state and hands the visible workflows to m_cards. The card() method supplies the
 * widget for a row, and the card's tap and menu entries call back into the controller. Those
 * callbacks hold the controller through a QPointer and do nothing once it is gone.
 */
#include "app/workflows/mobile/workflow_list_screen.h"

#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/small_list_elements.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/ui_kit/value_extensions.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/workflows/list/workflow_list_controller.h"
#include "app/workflows/mobile/workflow_template_cards.h"

#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QColor workflowSmallStatusColor(const QString &status)
{
    // Each Kind has its case and there is no default, so a compiler can warn when a new Kind is
    // left out. Draft leaves the switch and takes the grey below.
    switch (workflow_status::kindOf(status)) {
    case workflow_status::Kind::active: return QColor(0xFF009056);
    case workflow_status::Kind::paused: return QColor(0xFFE65100);
    case workflow_status::Kind::draft: break;
    }
    return QColor(0xFF677489);
}

// A one-style label for the card. Plain text keeps markup in a workflow's texts from being
// rendered, and mouse transparency lets a tap on the text reach the card. The Ignored width policy
// stops a long text from widening the card; a caller that wants the text's natural width sets
// Preferred afterwards, as the facts row and the steps chip do.
QLabel *workflowCardText(const QString &text, int px, int weight, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setStyleSheet(u"color:%1;font-size:%2px;font-weight:%3;background:transparent;"_s
                             .arg(color.name(QColor::HexArgb), QString::number(px), QString::number(weight)));
    return label;
}

ElidedLabel *workflowCardLines(const QString &text, int px, int weight, const QColor &color, QWidget *parent,
                               int maxLines = 2)
{
    auto *label = new ElidedLabel(text, parent);
    label->setMaxLines(maxLines);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // HexArgb writes the alpha into the style sheet; with the plain colour name the description's
    // half-clear grey (alpha 0xAA) would come out opaque.
    label->setStyleSheet(u"color:%1;font-size:%2px;font-weight:%3;background:transparent;"_s
                             .arg(color.name(QColor::HexArgb), QString::number(px), QString::number(weight)));
    return label;
}

} // namespace

QString WorkflowListCard::pauseLabel(const QString &status)
{
    return workflow_status::kindOf(status) == workflow_status::Kind::paused ? u"Resume"_s : u"Pause"_s;
}

// Changes the first character alone: "active" gives "Active", "PAUSED" stays "PAUSED". An empty
// status gives an empty text, and the constructor then leaves the badge out.
QString WorkflowListCard::statusText(const QString &status)
{
    if (status.isEmpty())
        return {};
    return status.left(1).toUpper() + status.mid(1);
}

// Everything the card shows is set here from one workflow, and the card has no method to change it
// later, so new data needs a new card. The tap and the menu both run from m_actions, whose
// functions may be empty as far as open is concerned.
WorkflowListCard::WorkflowListCard(const WorkflowListModel &workflow, Actions actions, QWidget *parent)
    : QFrame(parent), m_actions(std::move(actions))
{
    setObjectName(u"workflowListCard"_s);
    setProperty("workflowId", workflow.id);
    // The id selector keeps the white ground and the round corners to the card itself; without it
    // the rule would also reach the widgets inside.
    setStyleSheet(u"#workflowListCard{background:#FFFFFF;border-radius:12px;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 12);
    column->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The name and the description take at most two lines each, cut with "…".
    auto *name = workflowCardLines(workflow.name, 14, 600, QColor(0xFF1B1B1B), this);
    name->setObjectName(u"workflowName"_s);
    texts->addWidget(name);
    if (!workflow.description.isEmpty()) {
        auto *description = workflowCardLines(workflow.description, 14, 400, QColor::fromRgba(0xAA677489), this);
        description->setObjectName(u"workflowDescription"_s);
        texts->addWidget(description);
    }
    top->addLayout(texts, 1);
    const QString status = statusText(workflow.status);
    if (!status.isEmpty()) {
        const QColor color = workflowSmallStatusColor(workflow.status);
        // The badge's ground is the status colour at 10 % opacity, so text and ground change
        // together when workflowSmallStatusColor does.
        QColor soft = color;
        soft.setAlphaF(0.10);
        auto *badge = new QLabel(status, this);
        badge->setObjectName(u"statusBadge"_s);
        badge->setTextFormat(Qt::PlainText);
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Fully rounded: at least twice its corner radius high.
        badge->setStyleSheet(u"color:%1;background:%2;border-radius:10px;padding:2px 10px;font-size:12px;font-weight:500;"_s
                                 .arg(color.name(QColor::HexArgb), soft.name(QColor::HexArgb)));
        keepPillRound(badge, 10);
        top->addWidget(badge, 0, Qt::AlignTop);
    }
    column->addLayout(top);
    column->addSpacing(14);

    auto *facts = new QHBoxLayout;
    facts->setSpacing(16);
    // The time comes from updatedAt, turned back into ISO text because toRelativeTime is given a
    // string; a workflow without a readable date shows "Last run —".
    const QString lastRun = workflow.updatedAt ? ReadableDateExtension::toRelativeTime(workflow.updatedAt->toString(Qt::ISODateWithMs)) : u"—"_s;
    auto *lastRunText = workflowCardText(u"Last run "_s + lastRun, 14, 500, QColor(0xFF677489), this);
    lastRunText->setObjectName(u"lastRun"_s);
    auto *runs = workflowCardText(QString::number(workflow.runCount) + u" runs"_s, 14, 500, QColor(0xFF677489), this);
    const QColor factGrey(0xFF677489);
    for (const auto &[icon, fact] : {std::pair{u"clock"_s, lastRunText}, std::pair{u"thunder"_s, runs}}) {
        // Undoes the Ignored policy from workflowCardText: here each text needs its own width, as
        // the stretch at the end of the row takes whatever is left.
        fact->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        auto *pair = new QHBoxLayout;
        pair->setSpacing(6);
        pair->addWidget(app_icon::view(icon, 14, factGrey, this));
        pair->addWidget(fact);
        facts->addLayout(pair);
    }
    facts->addStretch(1);
    column->addLayout(facts);
    column->addSpacing(14);
    auto *divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background:#F5F5F5;"_s);
    column->addWidget(divider);
    column->addSpacing(14);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    auto *stepsChip = new QFrame(this);
    stepsChip->setObjectName(u"stepsChip"_s);
    // Fixed keeps the chip as wide as its contents, so the creator's line gets the remaining room.
    stepsChip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    stepsChip->setStyleSheet(u"#stepsChip{background:#F5F5F5;border-radius:6px;}"_s);
    stepsChip->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *chipRow = new QHBoxLayout(stepsChip);
    chipRow->setContentsMargins(8, 3, 8, 3);
    chipRow->setSpacing(4);
    chipRow->addWidget(app_icon::view(u"nodes"_s, 14, factGrey, stepsChip));
    QLabel *stepsText = workflowCardText(QString::number(workflow.nodeCount) + u" Steps"_s, 12, 500, factGrey, stepsChip);
    stepsText->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    chipRow->addWidget(stepsText);
    bottom->addWidget(stepsChip);
    // One line in the width left beside the chip and the menu, cut with "…".
    auto *creator = workflowCardLines(u"Created By : "_s + workflow.createdByName, 12, 500, QColor(0xFF677489), this, 1);
    creator->setObjectName(u"createdBy"_s);
    bottom->addWidget(creator, 1);
    // This compares the label's own wording. If pauseLabel's "Resume" is reworded, the text here
    // has to follow, or a paused workflow would get the pause icon.
    const bool paused = pauseLabel(workflow.status) == u"Resume";
    const QColor menuGrey(0xFF2A2A2A);
    // The entries copy their callbacks from m_actions, since the actions parameter was moved from
    // in the initializer list and must not be read here.
    QList<CommonPopMenuItem> entries{
        {pauseLabel(workflow.status), app_icon::icon(paused ? u"play_circle"_s : u"circle_pause"_s, 16, menuGrey),
         std::nullopt, m_actions.pauseOrResume, false},
        {u"Duplicate"_s, app_icon::icon(u"copy"_s, 16, menuGrey), std::nullopt, m_actions.duplicate, false},
        {u"Delete"_s, app_icon::icon(u"delete"_s, 16, QColor(0xFFDB0000)), QColor(0xFFDB0000), m_actions.remove, true},
    };
    auto *menu = new CommonPopMenu(std::move(entries), this);
    menu->setObjectName(u"workflowMenu"_s);
    bottom->addWidget(menu);
    column->addLayout(bottom);
}

void WorkflowListCard::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes the card the receiver of the matching release; an ignored press
    // would travel on to the parent and mouseReleaseEvent would not see the tap end.
    event->accept();
}

void WorkflowListCard::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap counts when the left button is let go inside the card, so sliding off before the
    // release cancels it. An empty open function is skipped.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_actions.open)
        m_actions.open();
    QFrame::mouseReleaseEvent(event);
}

WorkflowListScreen::WorkflowListScreen(QWidget *parent)
    : QWidget(parent), m_ctrl(WorkflowListController::findOrPut())
{
    setObjectName(u"WorkflowListScreen"_s);
    const auto [outer, scroll, content] = buildGreyScrollPage(this, u"Workflows"_s, u"workflowListContent"_s);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(12);
    // The controller can go away on its own, so the lambdas below capture this QPointer rather
    // than the m_ctrl reference, which would dangle.
    QPointer<WorkflowListController> ctrl(&m_ctrl);
    auto *search = new InlineSearchBar(
        m_ctrl.searchController, [ctrl](const QString &text) { if (ctrl) ctrl->onSearch(text); }, u"Search"_s);
    search->setObjectName(u"workflowSearch"_s);
    // The search floats: it scrolls away with the list and slides back in
    // as soon as the user scrolls up.
    auto *searchBlock = new QWidget;
    searchBlock->setObjectName(u"workflowSearchBlock"_s);
    searchBlock->setStyleSheet(u"QWidget#workflowSearchBlock{background:#F7F7F7;}"_s);
    auto *searchColumn = new QVBoxLayout(searchBlock);
    searchColumn->setContentsMargins(0, 4, 0, 4);
    searchColumn->addWidget(search);
    m_searchHeader = new FloatingHeader(scroll, searchBlock);
    column->addWidget(m_searchHeader->slot());
    m_list = new QVBoxLayout;
    m_list->setSpacing(12);
    column->addLayout(m_list);
    column->addStretch(1);
    scroll->setWidget(content);

    // A list whose first page failed shows that instead, and does not pull up.
    SmartRefreshLoads loads;
    loads.guard = ctrl;
    loads.refresh = [ctrl] { return ctrl->onRefresh(); };
    loads.loadMore = [ctrl] { return ctrl->onLoadMore(); };
    followNextPages(loads, &m_ctrl.isLoading, nullptr, &m_ctrl.hasMore, nullptr);
    // hasMore starts out true, so by itself it could not keep a list whose first page failed from
    // pulling up; loadFailed is tested as well.
    loads.canPullUp = [ctrl] { return ctrl->hasMore() && !ctrl->loadFailed(); };
    loads.failed = [ctrl] { return ctrl->loadFailed(); };
    // canPullUp and failed both read loadFailed, so it is followed too. This has to come before
    // loads is moved into AppSmartRefresh.
    loads.follow.append(dtWatch(m_ctrl.loadFailed));
    m_smart = new AppSmartRefresh(scroll, std::move(loads));
    outer->addWidget(m_smart, 1);

    // The states, the cards and the template strip are made once; a change
    // shows or hides them and updates the cards by workflow, so a menu
    // action on a card keeps the list and the strip where they were.
    m_shimmer = new WorkflowListShimmer(6);
    m_shimmer->setObjectName(u"workflowShimmer"_s);
    m_list->addWidget(m_shimmer);
    m_failure = new DtLoadErrorPanel(u"workflows"_s, [ctrl] {
        // After the click: the reload hides this panel.
        if (ctrl) {
            // The call is queued with the controller as its receiver, so Qt discards it if the
            // controller is destroyed before the event loop gets there. The returned Task can be
            // dropped: a QCoro coroutine starts at the call and keeps running without it.
            QMetaObject::invokeMethod(ctrl.data(), [ctrl] {
                [[maybe_unused]] auto loading = ctrl->fetchWorkflows();
            }, Qt::QueuedConnection);
        }
    });
    m_failure->setMinimumHeight(240);
    m_list->addWidget(m_failure);
    auto *empty = new QLabel(u"No workflows found."_s);
    empty->setObjectName(u"emptyText"_s);
    empty->setAlignment(Qt::AlignCenter);
    empty->setFixedHeight(200);
    empty->setStyleSheet(u"color:#677489;font-size:14px;"_s);
    m_empty = empty;
    m_list->addWidget(m_empty);
    m_cardsColumn = new QVBoxLayout;
    m_cardsColumn->setContentsMargins(0, 0, 0, 0);
    m_cardsColumn->setSpacing(12);
    m_list->addLayout(m_cardsColumn);
    // The rows are keyed by workflow id, not by position. m_cards is filled in only here because
    // it needs m_cardsColumn, and it must exist before the first refresh, which uses it without a
    // check.
    m_cards.emplace(m_cardsColumn, [](const WorkflowListModel &w) { return w.id; },
                    [this](const WorkflowListModel &w) { return card(w); });
    // A strip card opens that template's preview.
    QPointer<QWidget> context(this);
    auto *templatesBox = new QWidget;
    auto *templatesColumn = new QVBoxLayout(templatesBox);
    templatesColumn->setContentsMargins(0, 8, 0, 24);
    templatesColumn->addWidget(new WorkflowTemplateListSection(
        WorkflowTemplateModel::sampleTemplates().mid(0, 3),
        [] {
            // Without a router the "View All" click does nothing.
            if (platform::Router *router = platform::Router::instance())
                router->toNamed(u"/workflow-template"_s);
        },
        [context](const WorkflowTemplateModel &t) {
            if (context)
                WorkflowTemplatePreviewSheet::show(context.data(), t);
        },
        u"Workflow templates"_s, this));
    m_templates = templatesBox;
    m_list->addWidget(m_templates);

    // loadFailureReason is a plain QString that no watch sees; refresh reads it when one of the
    // watched values changes, so it has to be set before loadFailed turns true for the panel to
    // show the right reason.
    auto later = [this] { refresh(); };
    m_ctrl.workflows.watch(this, later);
    m_ctrl.isLoading.watch(this, later);
    m_ctrl.hasMore.watch(this, later);
    m_ctrl.loadFailed.watch(this, later);
    m_ctrl.searchController.watch(this, later);
    // The controller may have been registered and loaded before this page was made, so its present
    // state is drawn at once instead of at the next change.
    refresh();
}

// Makes the widget for one row, without a parent. Each callback keeps its own copy of the workflow
// as it was when the card was built, so the controller receives that state, status included. The
// delete callback also passes the screen, over whose window the confirmation is asked.
QWidget *WorkflowListScreen::card(const WorkflowListModel &workflow)
{
    QPointer<WorkflowListController> ctrl(&m_ctrl);
    QPointer<QWidget> context(this);
    WorkflowListCard::Actions actions;
    actions.open = [ctrl, workflow] { if (ctrl) ctrl->onWorkflowTap(workflow); };
    actions.pauseOrResume = [ctrl, workflow] {
        if (ctrl) { [[maybe_unused]] auto pausing = ctrl->pauseWorkflow(workflow); }
    };
    actions.duplicate = [ctrl, workflow] {
        if (ctrl) { [[maybe_unused]] auto duplicating = ctrl->duplicateWorkflow(workflow); }
    };
    actions.remove = [ctrl, workflow, context] {
        if (ctrl) { [[maybe_unused]] auto deleting = ctrl->deleteWorkflow(workflow, context.data()); }
    };
    return new WorkflowListCard(workflow, std::move(actions));
}

void WorkflowListScreen::refresh()
{
    const bool loading = m_ctrl.isLoading();
    // Loading wins over failure: during a retry the old failure is hidden even if loadFailed is
    // still true. In both states shown is empty, so no cards stand beside the shimmer or the
    // failure panel.
    const bool failed = !loading && m_ctrl.loadFailed();
    const QList<WorkflowListModel> shown = loading || failed ? QList<WorkflowListModel>() : m_ctrl.visibleWorkflows();
    // The shimmer stands in for the cards while a load runs: the reader's
    // place waits for them.
    const ScrollHold hold(m_shimmer, loading ? ScrollHold::AcrossLoad : ScrollHold::WhileLaidOut);
    // The hold above is made before the first widget changes and lives to the end of the method,
    // so it spans the whole switch; the visibility calls should stay below it.
    m_shimmer->setVisible(loading);
    m_failure->setVisible(failed);
    if (failed)
        m_failure->setReason(m_ctrl.loadFailureReason);
    // This also covers a search that matches nothing: with 20 workflows loaded and none holding
    // the text, shown is empty and the message appears.
    m_empty->setVisible(!loading && !failed && shown.isEmpty());
    // The strip does not depend on the workflows, so it also stays visible below a failure or an
    // empty list.
    m_templates->setVisible(!loading);
    m_cards->update(shown);
}
