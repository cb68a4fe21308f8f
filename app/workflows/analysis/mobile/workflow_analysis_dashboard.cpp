/*
 * Builds the small-screen page of one workflow: an app bar, a tab row and five swipeable views,
 * with the data coming from one controller found through the locator. A change of the controller's
 * observable values queues a rebuild or refill, which reads the controller again instead of
 * carrying the new value along. The Dashboard and Lead tabs are made once and refill their inner
 * columns, while the Triggers and Actions tabs build their whole body anew. Those that show
 * analytics check first for loading, then for a failure, then for nothing to show, and only then
 * read the first entry of `analytics`. Taps go the other way, calling the controller through
 * guarded pointers.
 */
#include "app/workflows/analysis/mobile/workflow_analysis_dashboard.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/keyed_rows.h"

#include "app/linkedin/ui/mobile/linkedin_stat_cards.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/showing_list_count.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/soft_shadow.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "app/workflows/analysis/mobile/workflow_analysis_cards.h"
#include "app/workflows/analysis/workflow_analysis_controller.h"
#include "app/workflows/analysis/workflow_analysis_texts.h"
#include "app/workflows/analysis/workflow_analysis_widgets.h"
#include "app/workflows/list/workflow_list_controller.h"

#include "platform/locator/locator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;
using namespace workflow_texts;

namespace {

// QColor made from a single 0xAARRGGBB number ignores the alpha byte and is opaque. Translucent
// colours below therefore use the four-number form, setAlphaF or QColor::fromRgba.
const QColor kSmallGrey(0xFF677489);
// The faint shadow under a node card and an all-nodes row.
const SoftShadow kFaintShadow{QColor(0, 0, 0), 0x10, {0, 1}, 4};
const QColor kSmallDark(0xFF1B1B1B);

QWidget *workflowSmallCentred(const QString &text)
{
    return wf_ui::centredText(text);
}

// The comparison ignores case, so "Active" and "ACTIVE" both come out green. A status that is
// neither active nor paused, an empty one included, falls through to grey.
QColor workflowSmallStatusColor(const QString &status)
{
    const QString s = status.toLower();
    if (s == u"active")
        return QColor(0xFF009056);
    if (s == u"paused")
        return QColor(0xFFE65100);
    return kSmallGrey;
}

// Fractions of a second and left-over seconds are dropped: 3725 s is 1 whole hour with 125 s left,
// which is 2 whole minutes, so the text is "01h:02m". Anything under a minute reads "00h:00m". The
// padding only ever lengthens, so 100 hours keep their three digits.
QString workflowSmallHHMM(double seconds)
{
    const qint64 whole = qint64(seconds);
    return QString::number(whole / 3600).rightJustified(2, u'0') + u"h:"_s
           + QString::number(whole % 3600 / 60).rightJustified(2, u'0') + u'm';
}

// `busy` is taken by reference because it is the controller's own flag. Each caller hands in the
// flag of its own operation, so duplicating does not mark the status button as busy.
PrimaryButton *workflowSmallAction(const QString &icon, const QString &title, const QString &name, platform::Rx<bool> &busy,
                                   std::function<void()> action)
{
    auto *button = new PrimaryButton(title);
    button->setPrefix(app_icon::view(icon, 18, QColor(0xFF2A2A2A)));
    button->setObjectName(name);
    button->setColor(Qt::white);
    button->setTextColor(QColor(0xFF2A2A2A));
    button->setBorderColor(QColor(0xFFE2E8F0));
    button->setLoaderColor(QColor(0xFF2A2A2A));
    button->setFixedButtonHeight(49);
    button->bindLoading(busy);
    button->setAction(std::move(action));
    return button;
}

// Holds `content` at a height of its width divided by `ratio`. (No layout:
// a layout's own height for a width would stand in for this one.)
class WorkflowSmallAspectBox : public QWidget
{
public:
    // Takes `content` over as a child, so the box deletes it. The size policy has to announce
    // height-for-width, and hasHeightForWidth() repeats it for layouts that ask the widget itself.
    WorkflowSmallAspectBox(QWidget *content, double ratio) : m_content(content), m_ratio(ratio)
    {
        content->setParent(this);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // The ratio sets the height unless the content needs more. At ratio 1.67 a width of 167
        // gives 100; if the content's minimum height is 120, the box becomes 120 high and the
        // ratio gives way.
        return std::max(m_content->minimumSizeHint().height(), int(std::lround(width / m_ratio)));
    }
    QSize sizeHint() const override
    {
        // The preferred height is worked out from the content's preferred width, so the hint
        // already agrees with heightForWidth() before a layout has given the box a real width.
        const int width = m_content->sizeHint().width();
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override { return m_content->minimumSizeHint(); }

protected:
    // With no layout in the box, this is the only place where the content gets its geometry;
    // without it the card would not follow the box's size.
    void resizeEvent(QResizeEvent *) override { m_content->setGeometry(rect()); }

private:
    QWidget *m_content;
    double m_ratio;
};

// The dashboard's state in place of its figures (a spinner while they
// load, the failure with Retry, the empty line); none once they are there.
QWidget *workflowSmallDashboard(WorkflowAnalysisController &ctrl)
{
    // Loading is tested first, so a reload shows the spinner even while older figures are still
    // held.
    if (ctrl.isLoading())
        return wf_ui::spinnerBox();
    // A failure takes the page only when there are no figures. If a later load fails while
    // `analytics` still holds an entry, that entry stays on show.
    if (QWidget *failure = ctrl.analytics.isEmpty() ? wf_ui::analyticsFailure(ctrl) : nullptr)
        return failure;
    if (ctrl.analytics.isEmpty())
        return workflowSmallCentred(u"No analytics data available."_s);
    // A null result promises the caller that `analytics` has at least one entry, which
    // workflowSmallDashboardTop() and workflowSmallDashboardActions() rely on when they read
    // at(0).
    return nullptr;
}

// Over the heat map: the workflow's card, its figures and its run trend.
void workflowSmallDashboardTop(QVBoxLayout *column, WorkflowAnalysisController &ctrl)
{
    // Needs a non-empty `analytics`; refill() calls this only after workflowSmallDashboard() has
    // returned null.
    const WorkflowAnalyticsModel &a = ctrl.analytics.at(0);

    QFrame *header = wf_ui::card(QColor(0xFFF5F5F5), 10);
    header->setObjectName(u"workflowHeaderCard"_s);
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(12, 12, 12, 12);
    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(wf_ui::tile(u"flow-chart"_s, QColor(0x21, 0x96, 0xF3, 31), QColor(0xFF2196F3), 40, 18, 8));
    QLabel *name = wf_ui::lines(a.workflowName, 2, 15, 600, kSmallDark);
    name->setObjectName(u"workflowName"_s);
    top->addWidget(name, 1);
    // One colour serves both the pill's text and, at a tenth of its opacity, its fill, so a new
    // status needs an entry only in workflowSmallStatusColor().
    const QColor statusColor = workflowSmallStatusColor(a.workflowStatus);
    QColor tint = statusColor;
    tint.setAlphaF(0.1);
    QLabel *pill = wf_ui::pill(a.workflowStatus.left(1).toUpper() + a.workflowStatus.mid(1), tint, statusColor, 10, 11);
    pill->setObjectName(u"workflowStatusPill"_s);
    top->addWidget(pill);
    headerColumn->addLayout(top);
    auto *rule = new QWidget;
    rule->setFixedHeight(1);
    rule->setStyleSheet(u"background: #F5F5F5;"_s);
    headerColumn->addWidget(rule);
    // The detail is separate from the analytics and may be absent when the figures are already
    // there. The trigger line is therefore left out unless the detail has a first node with a
    // label; the tab watches workflowDetail and refills when it arrives.
    const std::optional<WorkflowDetailModel> &detail = ctrl.workflowDetail();
    if (detail && !detail->nodes.isEmpty() && !detail->nodes.first().label.isEmpty()) {
        auto *triggerRow = new QHBoxLayout;
        triggerRow->setSpacing(6);
        triggerRow->addWidget(app_icon::view(u"play_icon"_s, 14, QColor(0xFF2A2A2A)));
        QLabel *trigger = wf_ui::elided(detail->nodes.first().label, 12, 500, QColor(0xFF2A2A2A));
        trigger->setObjectName(u"triggerLine"_s);
        triggerRow->addWidget(trigger, 1);
        headerColumn->addLayout(triggerRow);
    }
    auto *meta = new QHBoxLayout;
    meta->setSpacing(12);
    // The English locale is named outright so that the month's short name does not change with the
    // device's language.
    const QString updated = detail && detail->updatedAt ? QLocale(QLocale::English).toString(*detail->updatedAt, u"dd MMM yyyy"_s) : QString();
    meta->addWidget(wf_ui::iconText(u"clock"_s, u"Updated "_s + updated, 12, 400, kSmallGrey, 14));
    QWidget *steps = wf_ui::iconText(u"nodes"_s, QString::number(a.nodeCount) + u" Steps"_s, 12, 400, kSmallGrey, 14);
    // The name goes to the last QLabel found inside the pair. constLast() needs at least one label
    // there, so this line depends on how iconText() builds its row.
    steps->findChildren<QLabel *>().constLast()->setObjectName(u"stepCount"_s);
    meta->addWidget(steps);
    meta->addStretch();
    headerColumn->addLayout(meta);
    column->addWidget(header);

    auto *figures = new QGridLayout;
    figures->setHorizontalSpacing(8);
    figures->setVerticalSpacing(10);
    const TopStats &s = a.topStats;
    const QList<QPair<QString, QString>> cards{{u"Total Runs"_s, grouped(s.totalRuns)},
                                               {u"Completed"_s, grouped(s.completedRuns)},
                                               {u"Failed"_s, grouped(s.failedRuns)},
                                               {u"Skipped"_s, grouped(s.skippedRuns)},
                                               {u"Invitations Sent"_s, grouped(s.totalInvitations)},
                                               {u"Avg Duration"_s, workflowSmallHHMM(s.avgDurationSec)}};
    // The cards fill the grid row by row, two to a row: card 3, "Skipped", lands in row 3 / 2 = 1
    // and column 3 % 2 = 1. The order of the list above is thus the order on screen.
    for (int i = 0; i < cards.size(); ++i) {
        CommonStatCard::Options options;
        auto *card = new CommonStatCard(cards[i].first, cards[i].second, QString(), QColor(0xFF2196F3), options);
        // The name goes on the box: the card's own name carries its white surface.
        auto *box = new WorkflowSmallAspectBox(card, 1.67);
        box->setObjectName(u"figure_"_s + cards[i].first);
        figures->addWidget(box, i / 2, i % 2);
    }
    column->addLayout(figures);
    column->addWidget(commonWorkflowRunTrendChart(u"Run Trends"_s, u"Last 30 Days"_s, a.dailyRuns, 200));
}

// Under the heat map: the workflow's actions.
void workflowSmallDashboardActions(QVBoxLayout *column, WorkflowAnalysisController &ctrl, QWidget *context)
{
    // Has the same precondition as the part above the heat map: `analytics` must hold an entry.
    const WorkflowAnalyticsModel &a = ctrl.analytics.at(0);
    // The button actions run long after this function has returned, so they hold a QPointer and
    // test it instead of keeping the reference `ctrl`.
    QPointer<WorkflowAnalysisController> c(&ctrl);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // The pause / resume button follows the workflow's status on its own; the
    // rest of the page stays where it was read.
    auto *statusButton = new wf_ui::LiveRegion([c]() -> QWidget * {
        // The region's builder has to return a widget in any case, so a vanished controller yields
        // an empty one.
        if (!c)
            return new QWidget;
        // The state is read once per build and captured by the action, so icon, label and effect
        // of a button always agree. If the tap read the status afresh, a button labelled "Pause"
        // could resume the workflow.
        const bool paused = c->isPaused();
        return workflowSmallAction(paused ? u"play_circle"_s : u"circle_pause"_s,
                                   paused ? u"Resume Workflow"_s : u"Pause Workflow"_s, u"statusAction"_s,
                                   c->isStatusUpdating, [c, paused] {
                                       if (!c)
                                           return;
                                       if (paused) {
                                           [[maybe_unused]] auto t = c->activateWorkflow();
                                       } else {
                                           [[maybe_unused]] auto t = c->pauseWorkflow();
                                       }
                                   });
    });
    // The tab's own watches leave out workflowStatus, so pausing or resuming by itself replaces
    // this one button and does not run refill().
    ctrl.workflowStatus.watch(statusButton, [statusButton] { statusButton->later(); });
    buttons->addWidget(statusButton);
    buttons->addWidget(workflowSmallAction(u"copy"_s, u"Duplicate"_s, u"duplicateAction"_s, ctrl.isDuplicating, [c] {
        if (c)
            [[maybe_unused]] auto t = c->duplicateWorkflow();
    }));
    column->addLayout(buttons);
    auto *remove = new PrimaryButton(u"Delete"_s);
    remove->setPrefix(app_icon::view(u"delete"_s, 18, QColor(0xFFDB0000)));
    remove->setObjectName(u"deleteAction"_s);
    remove->setColor(QColor(0xDB, 0x00, 0x00, 10));
    remove->setTextColor(QColor(0xFFDB0000));
    remove->setBorderColor(QColor(0xEF, 0x44, 0x44, 102));
    remove->setLoaderColor(QColor(0xFFDB0000));
    remove->setFixedButtonHeight(49);
    remove->bindLoading(ctrl.isDeleting);
    // The name is copied because the question is asked at some later tap, by which time a load may
    // have replaced the model that `a` refers to.
    const QString workflowName = a.workflowName;
    QPointer<QWidget> where(context);
    // Deleting asks first, as the workflow list does.
    remove->setAction([c, where, workflowName] {
        if (!c)
            return;
        // This coroutine lambda captures nothing and gets its values as parameters. Parameters are
        // copied into the coroutine's frame, whereas captures live in the lambda object, which is
        // gone at the end of this statement while the coroutine still waits for the answer.
        [](QPointer<WorkflowAnalysisController> c, QPointer<QWidget> where, QString workflowName) -> QCoro::Task<void> {
            // The call's temporaries end before the wait (GCC 12 frees those
            // of an awaited call twice).
            auto asking = dtConfirmDelete(where.data(), DtBulkDeleteTexts{u"Delete Workflow"_s, workflowDeleteText(workflowName)},
                                          DtConfirmLook::TextButtons, u"workflowDeleteConfirm"_s, u"Delete"_s,
                                          QColor(0xFFF44336));
            const bool confirmed = co_await asking;
            // The controller is tested again after the wait, since the page may have been closed
            // while the question stood open.
            if (confirmed && c)
                co_await c->deleteWorkflow();
        }(c, where, workflowName);
    });
    column->addWidget(remove);
}

// The Dashboard tab: its scroll area, the heat map and its hour strip are
// made once; a load refills what stands around the heat map and gives the
// map its new counts, so the page and the strip keep where they were read.
class WorkflowSmallDashboardTab : public QWidget
{
public:
    // Lays out two alternatives in one scrolled page: `m_state` for the spinner, failure or empty
    // line, and `m_figures` for the real content. refill() decides which of them is seen.
    WorkflowSmallDashboardTab(WorkflowAnalysisController &ctrl, QWidget *context) : m_ctrl(&ctrl), m_context(context)
    {
        setObjectName(u"WorkflowDashboardTab"_s);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *content = new QWidget;
        auto *page = new QVBoxLayout(content);
        page->setContentsMargins(0, 0, 0, 0);
        page->setSpacing(0);
        layout->addWidget(wf_ui::scroll(content));
        m_state = new QVBoxLayout;
        m_state->setContentsMargins(0, 0, 0, 0);
        // Both alternatives have stretch 1, and a box layout gives no room to a hidden widget or
        // an empty layout, so the one in use gets the full height and the state widget can be
        // centred on the page.
        page->addLayout(m_state, 1);
        m_figures = new QWidget;
        auto *column = new QVBoxLayout(m_figures);
        column->setContentsMargins(16, 12, 16, 16);
        column->setSpacing(12);
        m_top = new QVBoxLayout;
        m_top->setContentsMargins(0, 0, 0, 0);
        m_top->setSpacing(12);
        column->addLayout(m_top);
        // Starts without counts and gets them through setHeat(). It stands directly in the column,
        // between the two layouts that are emptied, so that a refill never destroys it.
        m_heat = new WorkflowActivityHeatmap({});
        column->addWidget(m_heat);
        m_actions = new QVBoxLayout;
        m_actions->setContentsMargins(0, 0, 0, 0);
        m_actions->setSpacing(12);
        column->addLayout(m_actions);
        column->addStretch();
        page->addWidget(m_figures, 1);
        // A single load can change several of the watched values in a row. The flag folds these
        // changes into one refill, and queuing lets the changes finish first, so the refill sees
        // them together.
        auto later = [this] {
            if (m_queued)
                return;
            m_queued = true;
            // Passing `this` as the context makes Qt drop the queued call if the tab is destroyed
            // before it runs.
            QMetaObject::invokeMethod(this, [this] { refill(); }, Qt::QueuedConnection);
        };
        ctrl.isLoading.watch(this, later);
        ctrl.analytics.watch(this, later);
        ctrl.analyticsFailure.watch(this, later);
        ctrl.workflowDetail.watch(this, later);
        // The first fill is made at once, not queued, so the tab has its content before it is
        // first shown.
        refill();
    }

private:
    // Brings the page in line with the controller's present state, whichever value changed. It can
    // be run at any time and as often as needed.
    void refill()
    {
        // Cleared before any work is done, so a change that arrives during the refill can queue
        // another one.
        m_queued = false;
        if (!m_ctrl)
            return;
        // While the figures load, the place waits for them.
        const ColumnRefill::Fill fill = m_ctrl->isLoading() ? ColumnRefill::Placeholder : ColumnRefill::Rows;
        // Null here means that the figures can be shown; any other result is the widget that
        // stands in for them.
        QWidget *state = workflowSmallDashboard(*m_ctrl);
        {
            // The braces end this refill as soon as the state widget is in place. The two refills
            // below last until the function returns, by the early return as well, so they cover
            // both outcomes for their columns.
            const ColumnRefill refill(m_state, fill);
            if (state)
                m_state->addWidget(state);
        }
        const ColumnRefill top(m_top, fill);
        const ColumnRefill actions(m_actions, fill);
        // Hiding the container also takes the heat map out of sight without destroying it, which
        // the other two parts do not need since they are rebuilt.
        m_figures->setVisible(!state);
        if (state)
            return;
        workflowSmallDashboardTop(m_top, *m_ctrl);
        m_heat->setHeat(m_ctrl->analytics.at(0).hourlyHeatmap);
        workflowSmallDashboardActions(m_actions, *m_ctrl, m_context);
    }

    QPointer<WorkflowAnalysisController> m_ctrl;
    QPointer<QWidget> m_context;
    QVBoxLayout *m_state = nullptr;
    QWidget *m_figures = nullptr;
    QVBoxLayout *m_top = nullptr;
    WorkflowActivityHeatmap *m_heat = nullptr;
    QVBoxLayout *m_actions = nullptr;
    bool m_queued = false;
};

// The lead runs under a search that floats: it scrolls away with the list
// and slides back as soon as the list is scrolled towards the top. The
// search, the list and its cards are made once; a change of the runs or of
// the search updates the cards by run, so the list keeps its place.
class WorkflowSmallLeadTab : public QWidget
{
public:
    // The order of construction matters: the floating header needs the scroll area, and the keyed
    // rows need the column they fill, so both come after those are made.
    WorkflowSmallLeadTab(WorkflowAnalysisController &ctrl, QWidget *context) : m_ctrl(&ctrl), m_context(context)
    {
        setObjectName(u"WorkflowLeadTab"_s);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(16, 12, 16, 16);
        column->setSpacing(10);
        m_scroll = wf_ui::scroll(content);
        m_scroll->setObjectName(u"leadRunsList"_s);
        layout->addWidget(m_scroll);

        QPointer<WorkflowAnalysisController> c(&ctrl);
        // Typing only sets the query on the controller. The cards follow through the watch on
        // leadSearchQuery below, so a query set from elsewhere has the same effect as one typed
        // here.
        auto *search = new InlineSearchBar(ctrl.leadSearchController, [c](const QString &text) {
            if (c)
                c->leadSearchQuery.set(text);
        }, u"Search runs..."_s);
        search->setObjectName(u"leadSearch"_s);
        auto *searchBlock = new QWidget;
        searchBlock->setObjectName(u"leadSearchBlock"_s);
        // The selector by object name keeps the background from passing down to the search field.
        // The block needs a fill of its own because cards scroll beneath it while it floats.
        searchBlock->setStyleSheet(u"QWidget#leadSearchBlock { background: #F7F7F7; }"_s);
        auto *searchColumn = new QVBoxLayout(searchBlock);
        searchColumn->setContentsMargins(0, 4, 0, 4);
        searchColumn->addWidget(search);
        m_search = new FloatingHeader(m_scroll, searchBlock);
        column->addWidget(m_search->slot());

        m_head = new wf_ui::LiveRegion([this] { return head(); });
        column->addWidget(m_head);
        m_cardsColumn = new QVBoxLayout;
        m_cardsColumn->setContentsMargins(0, 0, 0, 0);
        m_cardsColumn->setSpacing(10);
        column->addLayout(m_cardsColumn);
        column->addSpacing(16);
        column->addStretch();
        // `m_cards` is an optional because it can only be built once its column exists. The first
        // function gives a run's key, its id, and the second makes the card for a run.
        m_cards.emplace(
            m_cardsColumn, [](const WorkflowDetailsLeadModel &run) { return run.id.value_or(QString()); },
            [this](const WorkflowDetailsLeadModel &run) -> QWidget * {
                // The tap handler keeps a copy of the run, so the sheet opens with the run this
                // card was made from, even if the controller's list has since been replaced.
                QPointer<QWidget> where(m_context);
                return commonWorkflowDetailsLeadCard(run, [where, run] {
                    if (where)
                        WorkflowPathBottomSheet::show(where.data(), run);
                });
            });
        // Works as in the dashboard tab: changes that come together, such as the runs and their
        // loading flag, lead to one queued update.
        auto later = [this] {
            if (m_queued)
                return;
            m_queued = true;
            QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
        };
        ctrl.leadRuns.watch(this, later);
        ctrl.leadSearchQuery.watch(this, later);
        ctrl.isLeadRunsLoading.watch(this, later);
        ctrl.leadRunsFailure.watch(this, later);
        update();
    }

private:
    // The failure with Retry, or the count line.
    QWidget *head()
    {
        // Runs inside the live region each time update() rebuilds it, so it must cope with a
        // controller that is already gone.
        if (!m_ctrl)
            return new QWidget;
        if (QWidget *failure = wf_ui::leadRunsFailure(*m_ctrl))
            return failure;
        // The count is fixed when the line is built. It stays right because update() renews this
        // line and the cards together, both from searchedLeadRuns().
        const int count = int(m_ctrl->searchedLeadRuns().size());
        auto *counter = new CommonListCountSortWidget([count] { return count; }, u"Runs"_s, false, m_ctrl->isLeadRunsLoading());
        counter->setObjectName(u"leadCountLine"_s);
        return counter;
    }

    // Renews the line above the list first and then the cards, from the same state of the
    // controller.
    void update()
    {
        m_queued = false;
        if (!m_ctrl)
            return;
        m_head->rebuild();
        // A failure empties the list only when no load is running. During a retry the cards come
        // from searchedLeadRuns() again, so runs that are still held do not vanish while the new
        // ones are fetched.
        const bool failed = !m_ctrl->isLeadRunsLoading() && m_ctrl->leadRunsFailure();
        m_cards->update(failed ? QList<WorkflowDetailsLeadModel>() : m_ctrl->searchedLeadRuns());
    }

    QPointer<WorkflowAnalysisController> m_ctrl;
    QPointer<QWidget> m_context;
    QScrollArea *m_scroll;
    FloatingHeader *m_search;
    wf_ui::LiveRegion *m_head;
    QVBoxLayout *m_cardsColumn;
    std::optional<KeyedRows<QString, WorkflowDetailsLeadModel>> m_cards;
    bool m_queued = false;
};

// Takes the part after the last dot and raises its first letter: "lead.contact" gives "Contact",
// and "contact" without a dot gives the same. If nothing follows the last dot the whole text is
// used, so "lead." gives "Lead.". Blank input gives an empty string, which the caller takes as "no
// tag".
QString workflowSmallModel(const QString &model)
{
    const QString last = model.section(u'.', -1).trimmed();
    const QString chosen = last.isEmpty() ? model.trimmed() : last;
    return chosen.isEmpty() ? QString() : chosen.left(1).toUpper() + chosen.mid(1);
}

// Goes through the same states as the dashboard, with one more: figures that are there but hold no
// trigger get a line of their own, apart from the one for missing figures.
QWidget *workflowSmallTriggers(WorkflowAnalysisController &ctrl)
{
    if (ctrl.isLoading())
        return wf_ui::spinnerBox();
    if (QWidget *failure = ctrl.analytics.isEmpty() ? wf_ui::analyticsFailure(ctrl) : nullptr)
        return failure;
    if (ctrl.analytics.isEmpty())
        return workflowSmallCentred(u"No trigger data available."_s);
    const QList<TriggerStat> &triggers = ctrl.analytics.at(0).triggerStats;
    if (triggers.isEmpty())
        return workflowSmallCentred(u"No triggers configured."_s);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);
    // Each trigger gives two cards, one with its counts and tags and one with its daily chart and
    // a sentence describing it. The extra spacing at the end of the loop keeps such pairs apart.
    for (const TriggerStat &t : triggers) {
        QFrame *stat = wf_ui::card(QColor(0xFFF5F5F5), 10);
        stat->setObjectName(u"triggerStatCard"_s);
        auto *statColumn = new QVBoxLayout(stat);
        statColumn->setContentsMargins(12, 12, 12, 12);
        auto *top = new QHBoxLayout;
        top->addWidget(wf_ui::tile(u"thunder"_s, QColor(0x21, 0x96, 0xF3, 31), QColor(0xFF2196F3), 36, 16, 8));
        top->addWidget(wf_ui::label(t.label.isEmpty() ? u"Trigger"_s : t.label, 14, 600, kSmallDark), 1);
        auto *fires = new QVBoxLayout;
        fires->addWidget(wf_ui::label(grouped(t.totalFires), 20, 700, kSmallDark), 0, Qt::AlignRight);
        fires->addWidget(wf_ui::label(u"Total Fires"_s, 11, 400, kSmallGrey), 0, Qt::AlignRight);
        top->addLayout(fires);
        statColumn->addLayout(top);
        // The tags stand side by side and wrap.
        auto *tags = new FlowLayout(nullptr, 6, 6);
        // Builds a tag from one colour: full for the text, a tenth for the fill and a fifth for
        // the edge. It captures by reference, which holds because it is called only within this
        // pass of the loop.
        auto tag = [&](const QString &text, const QColor &color) {
            QColor fill = color;
            fill.setAlphaF(0.1);
            QLabel *l = wf_ui::pill(text, fill, color, 4, 11);
            QColor edge = color;
            edge.setAlphaF(0.2);
            // The border rule is appended to the pill's own style sheet, since setStyleSheet()
            // replaces the whole text and would otherwise lose the fill and text colour.
            l->setStyleSheet(l->styleSheet() + u" QLabel { border: 1px solid %1; }"_s.arg(wf_ui::hex(edge)));
            l->setObjectName(u"triggerTag"_s);
            tags->addWidget(l);
        };
        const QString model = workflowSmallModel(t.triggerModel);
        if (!model.isEmpty())
            tag(model, QColor(0xFF800080));
        if (!t.triggerEvent.isEmpty())
            tag(t.triggerEvent.left(1).toUpper() + t.triggerEvent.mid(1), QColor(0xFF2563EB));
        statColumn->addLayout(tags);
        // The caption in plain weight, the count after it semi-bold.
        const auto firesLine = [](const QString &caption, qint64 fires, const QString &name) {
            // The line is read as rich text to give the number its own weight. Only fixed captions
            // and formatted numbers go through here; other text would have to be escaped first, as
            // "<" and "&" count as markup.
            QLabel *line = wf_ui::label(caption + u"<span style=\"font-weight:600\">"_s + grouped(fires) + u"</span>"_s, 12,
                                        400, QColor(0xFF2A2A2A));
            line->setTextFormat(Qt::RichText);
            line->setObjectName(name);
            return line;
        };
        statColumn->addWidget(firesLine(u"Last 7 Days: "_s, t.fires7d, u"triggerFires7d"_s));
        statColumn->addWidget(firesLine(u"Last 30 Days: "_s, t.fires30d, u"triggerFires30d"_s));
        column->addWidget(stat);

        QFrame *activity = wf_ui::card(QColor(0xFFF5F5F5), 10);
        auto *activityColumn = new QVBoxLayout(activity);
        // The chart takes its points as maps with the keys "date" and "count", so the daily counts
        // are repacked under exactly these names.
        QList<QVariantMap> days;
        for (const DailyCount &d : t.daily)
            days.append(QVariantMap{{u"date"_s, d.date}, {u"count"_s, d.count}});
        activityColumn->addWidget(new LinkedinDashboardLeadGraphCommonWidget(u"Trigger Activity"_s, days, false));
        activityColumn->addWidget(wf_ui::label(u"Description"_s, 11, 400, kSmallGrey));
        // Worked out apart from the tag above because the sentence needs words where a tag can be
        // left out: a missing event becomes "Created". The model "lead.contact" without an event
        // reads "Starts When A New Contact Record Is Created."
        const QString lastPart = t.triggerModel.section(u'.', -1).trimmed();
        const QString m = lastPart.isEmpty() ? t.triggerModel : lastPart.left(1).toUpper() + lastPart.mid(1);
        const QString e = t.triggerEvent.isEmpty() ? u"Created"_s : t.triggerEvent.left(1).toUpper() + t.triggerEvent.mid(1);
        QLabel *description = wf_ui::label(u"Starts When A New "_s + m + u" Record Is "_s + e + u'.', 13, 600, kSmallDark);
        description->setObjectName(u"triggerDescription"_s);
        description->setWordWrap(true);
        activityColumn->addWidget(description);
        column->addWidget(activity);
        column->addSpacing(6);
    }
    column->addStretch();
    return content;
}

} // namespace

// The region gets two functions: one that makes the body and one that tells whether a load is
// running. Rebuilds are queued, so the region's widgets are not replaced from within the change
// that caused it.
WorkflowActionsTab::WorkflowActionsTab(WorkflowAnalysisController &ctrl, QWidget *parent) : QWidget(parent), m_ctrl(ctrl)
{
    setObjectName(u"WorkflowActionsTab"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_region = new wf_ui::ScrolledRegion([this] { return body(); }, [this] { return m_ctrl.isLoading(); }, this);
    layout->addWidget(m_region);
    auto later = [this] { QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection); };
    ctrl.analytics.watch(this, later);
    ctrl.isLoading.watch(this, later);
    ctrl.analyticsFailure.watch(this, later);
}

// Opening one section closes the other; the list stays where it was read,
// and the always-open section keeps its own state.
void WorkflowActionsTab::toggle(int index)
{
    // With section 0 open, a tap on section 1 sets the number to 1, and a second tap on section 1
    // sets it to -1, which matches no section and leaves them all folded.
    m_open = m_open == index ? -1 : index;
    showOpen();
}

// Applies `m_open` to the widgets that already exist by changing only their visibility. No card is
// rebuilt, which is why the list keeps its scroll position.
void WorkflowActionsTab::showOpen()
{
    for (int i = 0; i < m_folds.size(); ++i) {
        const Fold &fold = m_folds.at(i);
        // An always-open section is entered with null pointers. It is skipped here, so folding the
        // other sections does not touch it.
        if (!fold.cards)
            continue;
        const bool open = i == m_open;
        fold.cards->setVisible(open);
        if (fold.arrowUp)
            fold.arrowUp->setVisible(open);
        if (fold.arrowDown)
            fold.arrowDown->setVisible(!open);
    }
}

void WorkflowActionsTab::rebuild()
{
    m_region->rebuild();
}

// Makes a fresh body for the region and refills `m_folds` to match. `m_open` is left alone, so the
// section that was open is open again after a reload.
QWidget *WorkflowActionsTab::body()
{
    // The entries point into the previous body. They are dropped first, so that a body without
    // sections, such as the spinner, leaves showOpen() with nothing to touch.
    m_folds.clear();
    // An empty model stands in when there are no figures, so the tests below can read its lists
    // without asking again whether an entry exists.
    const WorkflowAnalyticsModel a = m_ctrl.analytics.isEmpty() ? WorkflowAnalyticsModel() : m_ctrl.analytics.at(0);
    QWidget *failure = m_ctrl.analytics.isEmpty() ? wf_ui::analyticsFailure(m_ctrl) : nullptr;
    if (m_ctrl.isLoading()) {
        m_body = wf_ui::spinnerBox();
    } else if (failure) {
        m_body = failure;
    } else if (a.actionNodeStats.isEmpty() && a.delayStats.isEmpty() && a.nodeStats.isEmpty()) {
        m_body = workflowSmallCentred(u"No action nodes"_s);
    } else {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(16, 12, 16, 16);
        column->setSpacing(8);
        // The cards are given as a function so that each section can be described in one place,
        // while the loop below treats them all alike.
        struct Section {
            QString title;
            std::function<QList<QWidget *>()> cards;
            bool alwaysExpanded;
        };
        // Sections without entries are left out. A section's position in this list is the number
        // that toggle(), `m_open` and `m_folds` have in common.
        QList<Section> sections;
        if (!a.actionNodeStats.isEmpty())
            sections.append({u"ACTION NODES"_s, [a] {
                                 QList<QWidget *> out;
                                 for (const NodeStat &n : a.actionNodeStats)
                                     out.append(withSoftShadow(commonWorkflowDetailActionCard(n.label, n.nodeType, n.total, n.success,
                                                                                              n.failed, n.avgMs),
                                                               kFaintShadow, 4));
                                 return out;
                             }, false});
        if (!a.delayStats.isEmpty())
            sections.append({u"DELAY NODES"_s, [a] {
                                 // A delay node has no failures or average to show, so it passes 0
                                 // and no value for them. Its strip gets three cells of its own
                                 // instead: hits, those still waiting and those resumed.
                                 QList<QWidget *> out;
                                 for (const DelayNodeStat &d : a.delayStats)
                                     out.append(withSoftShadow(
                                         commonWorkflowDetailActionCard(
                                             d.label, u"delay"_s, d.total, d.success, 0, std::nullopt, d.delayLabel(),
                                             QColor::fromRgba(0xAA677489),
                                             {{QColor(0xFF1B1B1B), u"Hit"_s, QString::number(d.total)},
                                              {QColor(0xFFE65100), u"Waiting"_s, QString::number(d.delayed)},
                                              {QColor(0xFF009056), u"Resumed"_s, QString::number(d.success)}}),
                                         kFaintShadow, 4));
                                 return out;
                             }, false});
        // The share of successes is computed in floating point, as whole numbers would cut 3 / 4
        // down to 0; here it gives 75. A node that never ran gets 0 instead of a division by zero.
        // Where the node type is empty, the action type takes its place.
        if (!a.nodeStats.isEmpty())
            sections.append({u"ALL NODE STATS"_s, [a] {
                                 QList<QWidget *> out;
                                 for (const NodeStat &n : a.nodeStats)
                                     out.append(withSoftShadow(
                                         commonAllNodeState(n.label, n.nodeType.isEmpty() ? n.actionType : n.nodeType, n.total,
                                                            n.failed, n.total < 1 ? 0.0 : double(n.success) / n.total * 100),
                                         kFaintShadow, 8));
                                 return out;
                             }, true});
        for (int i = 0; i < sections.size(); ++i) {
            const Section &section = sections[i];
            QFrame *box = wf_ui::card(QColor(0xFFF5F5F5), 10);
            box->setObjectName(u"section_"_s + section.title);
            auto *boxColumn = new QVBoxLayout(box);
            boxColumn->setContentsMargins(12, 10, 12, 10);
            boxColumn->setSpacing(10);
            // The header is a flat button with its own row inside, so the whole width of the line
            // can be tapped and not just the arrow.
            auto *head = new QPushButton;
            head->setObjectName(u"sectionHeader"_s);
            head->setFlat(true);
            head->setStyleSheet(u"QPushButton { border: none; background: transparent; text-align: left; }"_s);
            auto *headRow = new QHBoxLayout(head);
            headRow->setContentsMargins(0, 0, 0, 0);
            QLabel *title = wf_ui::label(section.title, 12, 600, kSmallGrey);
            // The font is copied, changed and set back, because a widget's font cannot be altered
            // in place.
            QFont spaced = title->font();
            spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
            title->setFont(spaced);
            title->setObjectName(u"sectionTitle"_s);
            headRow->addWidget(title);
            headRow->addStretch();
            const bool open = section.alwaysExpanded || i == m_open;
            Fold fold;
            // Both arrows are made up front and just one is visible, so opening and closing needs
            // no new icon. The always-open section has none.
            if (!section.alwaysExpanded) {
                fold.arrowUp = app_icon::view(u"arrow_up"_s, 14, kSmallGrey);
                fold.arrowUp->setObjectName(u"sectionArrowUp"_s);
                fold.arrowDown = app_icon::view(u"arrow_down"_s, 14, kSmallGrey);
                fold.arrowDown->setObjectName(u"sectionArrowDown"_s);
                headRow->addWidget(fold.arrowUp);
                headRow->addWidget(fold.arrowDown);
                fold.arrowUp->setVisible(open);
                fold.arrowDown->setVisible(!open);
            }
            // A push button works out its size from its own text and icon and ignores the layout
            // within it. Without this minimum the title row could be squeezed.
            head->setMinimumHeight(28);
            boxColumn->addWidget(head);
            auto *cards = new QWidget;
            cards->setObjectName(u"sectionCards"_s);
            auto *cardsColumn = new QVBoxLayout(cards);
            cardsColumn->setContentsMargins(0, 0, 0, 0);
            cardsColumn->setSpacing(10);
            for (QWidget *card : section.cards())
                cardsColumn->addWidget(card);
            cards->setVisible(open);
            boxColumn->addWidget(cards);
            if (!section.alwaysExpanded)
                fold.cards = cards;
            // Added for every section, even when its pointers are null, so that the index here
            // equals the section's number in the loop.
            m_folds.append(fold);
            // The always-open section starts open on each build, but its header can still fold it.
            // It does so by itself, without `m_open`, so it neither closes another section nor is
            // closed by one.
            if (section.alwaysExpanded)
                QObject::connect(head, &QPushButton::clicked, cards, [cards] { cards->setVisible(!cards->isVisible()); });
            else
                QObject::connect(head, &QPushButton::clicked, this, [this, i] { toggle(i); });
            column->addWidget(box);
        }
        column->addStretch();
        m_body = content;
    }
    return m_body;
}

// Sets up the tab row and the views around the one index `m_tab`, which both of them use. Taps,
// swipes and showTab() therefore all meet in the same value.
WorkflowAnalysisDashboard::WorkflowAnalysisDashboard(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"WorkflowAnalysisDashboard"_s);
    // A plain child widget does not paint its background by default; the flag makes it fill itself
    // with the palette's Window colour set below.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xFFF7F7F7));
    setPalette(palette);
    // The page does not create or own the controller, so the functions it hands out hold a
    // QPointer to it.
    WorkflowAnalysisController &ctrl = platform::Locator::instance().find<WorkflowAnalysisController>();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CustomAppBar::Params bar;
    bar.title = u"Workflow Details"_s;
    bar.showBackButton = true;
    auto *more = new QToolButton;
    more->setObjectName(u"workflowMore"_s);
    app_icon::setIcon(more, u"more_vertical"_s, 20, QColor(0xFF1B1B1B));
    more->setAutoRaise(true);
    bar.actions = {more};
    layout->addWidget(new CustomAppBar(bar, this));
    // The tabs change by a tap on their label or a swipe of the views.
    m_tabRow = new AppTabBarCommonWidget({u"  Dashboard  "_s, u"  Lead  "_s, u"   Triggers   "_s, u"   Conditions   "_s, u"   Actions   "_s},
                                         {}, &m_tab, this);
    m_tabRow->setObjectName(u"workflowAnalysisTabs"_s);
    layout->addWidget(m_tabRow);
    m_views = new SwipeTabView(this);
    QPointer<WorkflowAnalysisController> c(&ctrl);

    // Counts a missing controller as not loading, so the region is not left waiting for a load
    // that cannot end.
    const auto waiting = [c] { return c && c->isLoading(); };
    // The views must be added in the order of the tab labels above, since the shared index is all
    // that links them: 0 is Dashboard, 2 is Triggers and 4 is Actions.
    m_views->addView(new WorkflowSmallDashboardTab(ctrl, this));

    m_views->addView(new WorkflowSmallLeadTab(ctrl, this));

    auto *triggers = new wf_ui::ScrolledRegion([c]() -> QWidget * {
        return c ? workflowSmallTriggers(*c) : new QWidget;
    }, waiting);
    triggers->setObjectName(u"WorkflowTriggersTab"_s);
    // The three watches lead to the same call, since the body is rebuilt from the controller
    // whichever of them changed.
    auto triggersLater = [triggers] { triggers->later(); };
    ctrl.isLoading.watch(triggers, triggersLater);
    ctrl.analytics.watch(triggers, triggersLater);
    ctrl.analyticsFailure.watch(triggers, triggersLater);
    m_views->addView(triggers);

    // A fixed line with nothing to load, so unlike the other views it watches no value. It still
    // has to be here to keep Actions at index 4.
    QWidget *conditions = workflowSmallCentred(u"Conditions coming soon."_s);
    conditions->setObjectName(u"WorkflowConditionsTab"_s);
    m_views->addView(conditions);
    m_views->addView(new WorkflowActionsTab(ctrl));
    // Bound once all views are in, so that whatever index `m_tab` holds has its view by then.
    m_views->bindIndex(m_tab, this);
    layout->addWidget(m_views, 1);
}

// Lets other code pick a tab by number. With five views 0 to 4 are accepted, while -1 or 5 is
// ignored and leaves the present tab in place.
void WorkflowAnalysisDashboard::showTab(int index)
{
    if (index < 0 || index >= m_views->count())
        return;
    // Only the shared value is set; the tab row and the views take the change from it, so the two
    // cannot drift apart.
    m_tab.set(index);
}
