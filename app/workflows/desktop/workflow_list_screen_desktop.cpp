/*
 * Shows the workflows grouped by status, as cards in a grid or rows in a table, with template
 * cards below them. The constructor builds the frame once and watches three controller values; a
 * change in any of them runs rebuild(), which clears the column and shows either a skeleton or
 * what fillGroups() produces. fillGroups() keeps sections and cards from the previous pass, held
 * in m_sections and matched by key and workflow id, and makes new ones where showInPlace() cannot
 * update the old. Card buttons look their workflow up by id when clicked and call the controller,
 * whose changes come back through rebuild().
 */
#include "app/workflows/desktop/workflow_list_screen_desktop.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/core/app_base_theme.h"
#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/ui_kit/skeletons/desktop_page_skeletons.h"
#include "app/workflows/analysis/workflow_analysis_widgets.h"
#include "app/workflows/desktop/workflow_list_parts.h"
#include "app/workflows/desktop/workflow_template_preview_dialog.h"
#include "app/workflows/templates/workflow_template_model.h"
#include "app/workflows/list/workflow_list_controller.h"
#include "app/workflows/workflow_open.h"

#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QPushButton>
#include <QToolButton>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// One status group of a single pass. The key is what fillGroups() uses to find the section drawn
// for the same group last time; label and accent go to its heading.
struct WorkflowStatusGroup
{
    QColor accent;
    QList<WorkflowListModel> items;
    QString key;
    QString label;
};

QList<WorkflowStatusGroup> workflowGroupByStatus(const QList<WorkflowListModel> &workflows)
{
    // The position in this list is both the order on the page and the index used in the switch
    // below, so the two must change together.
    QList<WorkflowStatusGroup> groups{{QColor(0xFF15803D), {}, u"active"_s, u"Active"_s},
                                      {QColor(0xFFB45309), {}, u"paused"_s, u"Paused"_s},
                                      {QColor(0xFF1D4ED8), {}, u"draft"_s, u"Draft"_s}};
    for (const WorkflowListModel &item : workflows) {
        switch (workflow_status::kindOf(item.status)) {
        case workflow_status::Kind::active: groups[0].items.append(item); break;
        case workflow_status::Kind::paused: groups[1].items.append(item); break;
        case workflow_status::Kind::draft: groups[2].items.append(item); break;
        }
    }
    // Empty groups are removed after the loop, since removing them earlier would shift the
    // indexes. Statuses draft, active, draft give two groups: Active with one item, then Draft
    // with two in their original order.
    groups.removeIf([](const WorkflowStatusGroup &group) { return group.items.isEmpty(); });
    return groups;
}

QLabel *workflowText(const QString &text, int px, int weight, const QColor &color, QWidget *parent = nullptr)
{
    auto *label = new QLabel(text, parent);
    // A QLabel guesses the format by default and would render text that looks like markup. Plain
    // text shows it as typed.
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(weight));
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

// A white bordered box that opens something on a click outside its buttons.
class WorkflowClickBox : public QFrame
{
public:
    WorkflowClickBox(std::function<void()> onClick, QWidget *parent = nullptr) : QFrame(parent), m_onClick(std::move(onClick))
    {
        // The style rule below is tied to this name. A box that is renamed loses its white
        // background and border and needs a style of its own, as the table rows do.
        setObjectName(u"workflowBox"_s);
        setStyleSheet(u"#workflowBox{background:#FFFFFF;border:1px solid #E2E8F0;border-radius:12px;}"_s);
        // An empty callback makes this a plain frame, with no hand cursor and no reaction to
        // clicks; the templates box and the table use it that way.
        if (m_onClick)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The click counts on release and only inside the box, so pressing, dragging off and
        // letting go cancels it.
        if (m_onClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
        QFrame::mouseReleaseEvent(event);
    }
    // Accepting the press stops it here, so it does not travel on to the parent, and the matching
    // release is delivered to this box. A button inside the box takes its own press, so its clicks
    // do not open the workflow.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

private:
    std::function<void()> m_onClick;
};

// A card or row that opens its workflow on a click outside its buttons.
WorkflowClickBox *workflowOpeningBox(const WorkflowListModel &workflow)
{
    // Id and name are copied because the callback outlives the record passed in. The copied name
    // cannot go stale on a kept card: showInPlace() refuses a record with a different name, and a
    // new card is built.
    const QString id = workflow.id;
    const QString name = workflow.name;
    auto *box = new WorkflowClickBox([id, name] { openWorkflowAnalysis(id, name); });
    box->setProperty("workflowId", workflow.id);
    return box;
}

// The keyword icon and the bold one-line name ("Untitled" when empty).
std::pair<WorkflowLeadingIcon *, QLabel *> workflowIconAndName(const WorkflowListModel &workflow, QWidget *parent)
{
    auto *icon = new WorkflowLeadingIcon(workflow.name, workflow.description, parent);
    icon->setObjectName(u"leadingIcon"_s);
    QLabel *title = wf_ui::elided(workflow.name.isEmpty() ? u"Untitled"_s : workflow.name, 14, QFont::Bold,
                                  QColor(0xFF0F172A), parent);
    title->setObjectName(u"workflowName"_s);
    // Clicks pass on to the card or row; the tooltip shows a cut name whole.
    return {icon, title};
}

// The NAME column of the table never gets narrower: a page with less room
// scrolls the table sideways instead of cutting off its last columns.
constexpr int kNameColumnMinimum = 220;

QToolButton *workflowSquareButton(const QString &icon, const QColor &color, const QString &tooltip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    app_icon::setIcon(button, icon, 16, color);
    button->setToolTip(tooltip);
    // The object name follows from the tooltip text: "Duplicate" gives duplicateButton and
    // anything else gives deleteButton. showInPlace() finds the buttons by these names, so
    // changing the tooltip wording would also break the enabling and disabling there.
    button->setObjectName(tooltip == u"Duplicate" ? u"duplicateButton"_s : u"deleteButton"_s);
    button->setFixedSize(30, 30);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(u"QToolButton{border:1px solid #E2E8F0;border-radius:8px;background:#FFFFFF;}"
                          "QToolButton:hover{background:#F8FAFC;}QToolButton:disabled{background:#F1F5F9;}"_s);
    return button;
}

// "Popular" lying over the top-right corner of its card, whatever the
// card's size.
class WorkflowCornerFlag : public QLabel
{
public:
    WorkflowCornerFlag(const QString &text, QWidget *card) : QLabel(text, card)
    {
        setObjectName(u"popularFlag"_s);
        setTextFormat(Qt::PlainText);
        QFont f = font();
        f.setPixelSize(11);
        f.setWeight(QFont::DemiBold);
        setFont(f);
        setStyleSheet(u"QLabel#popularFlag{color:#FFFFFF;background:#EA580C;padding:3px 10px;"
                      "border-top-right-radius:12px;border-bottom-left-radius:8px;}"_s);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The flag is not in a layout, so it has to size itself, and it must do so before place(),
        // which uses its width.
        adjustSize();
        // The card's size is not settled yet when the flag is made. Watching its resize and show
        // events keeps the flag in the corner as the grid changes the card's width.
        card->installEventFilter(this);
        place();
        raise();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            place();
        // The event is only observed. The base result is returned so that the card still handles
        // its own resize and show.
        return QLabel::eventFilter(watched, event);
    }

private:
    void place()
    {
        // The flag's right edge meets the card's: on a 300 px card a 70 px flag goes to x = 230.
        if (QWidget *card = parentWidget())
            move(card->width() - width(), 0);
    }
};

// The count is fixed at construction and there is no setter; fillGroups() makes a new heading when
// the number of workflows in a group changes.
class WorkflowSectionHeader : public QWidget
{
public:
    WorkflowSectionHeader(const QString &label, int count, const QColor &accent, QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(u"sectionHeader"_s);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 4, 0, 4);
        row->setSpacing(8);
        auto *title = workflowText(label.toUpper(), 12, QFont::Bold, accent, this);
        title->setObjectName(u"sectionLabel"_s);
        row->addWidget(title);
        auto *pill = workflowText(QString::number(count), 11, QFont::DemiBold, accent, this);
        pill->setObjectName(u"sectionCount"_s);
        QColor soft = accent;
        soft.setAlphaF(0.12);
        // HexArgb writes the alpha into the colour text. The plain name() form would drop it and
        // paint the pill in the full accent colour, the same as its text.
        pill->setStyleSheet(u"background:%1;border-radius:7px;padding:1px 8px;"_s.arg(soft.name(QColor::HexArgb)));
        row->addWidget(pill);
        auto *line = new QFrame(this);
        line->setFixedHeight(1);
        line->setStyleSheet(u"background:#E2E8F0;"_s);
        row->addWidget(line, 1);
    }
};

} // namespace

WorkflowListScreenDesktop::WorkflowListScreenDesktop(QWidget *parent)
    : QWidget(parent), m_ctrl(WorkflowListController::findOrPut())
{
    setObjectName(kPageId);
    setStyleSheet(u"WorkflowListScreenDesktop{background:#F8FAFC;}"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 0);
    layout->setSpacing(16);

    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(workflowText(u"Workflows"_s, 22, QFont::Bold, QColor(0xFF0F172A)));
    titles->addWidget(workflowText(u"Automate your CRM with visual workflows"_s, 13, QFont::Normal, QColor(0xFF64748B)));
    header->addLayout(titles, 1);
    // The toggle speaks of "is grid" and the page of "is list", so the value is negated in both
    // directions.
    m_toggle = new DtViewToggle(!m_isListView, [this](bool isGrid) { setListView(!isGrid); }, this);
    m_toggle->setObjectName(u"viewToggle"_s);
    header->addWidget(m_toggle, 0, Qt::AlignVCenter);
    auto *create = new DtPrimaryButton(DtGlyph::Plus, u"New Workflow"_s, [this] { openTemplates(); }, 40, this);
    create->setObjectName(u"newWorkflowButton"_s);
    header->addWidget(create, 0, Qt::AlignVCenter);
    layout->addLayout(header);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"workflowScroll"_s);
    // The content follows the viewport's width, which is what makes the grids recompute their
    // columns when the window changes.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A table wider than the page scrolls sideways.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setStyleSheet(u"QScrollArea{background:transparent;}"_s);
    layout->addWidget(m_scroll, 1);
    // The scrolled content is one widget for the page's life: an action on a
    // lower card refills it in place, and the list stays where it was read.
    m_content = new QWidget;
    m_content->setObjectName(u"workflowGroups"_s);
    m_content->setStyleSheet(u"#workflowGroups{background:transparent;}"_s);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(0, 0, 0, 24);
    m_column->setSpacing(14);
    // Built once and kept for the page's life. It has to exist before the first rebuild(), which
    // takes it out of the column and puts it back.
    m_templates = buildTemplates();
    m_scroll->setWidget(m_content);

    // All three values lead to the same rebuild() because what is shown depends on their
    // combination and not on any one of them.
    m_ctrl.workflows.watch(this, [this] { rebuild(); });
    m_ctrl.isLoading.watch(this, [this] { rebuild(); });
    m_ctrl.loadFailed.watch(this, [this] { rebuild(); });
    // The first fill, from whatever the controller already holds; later ones come from the watches
    // above.
    rebuild();
}

void WorkflowListScreenDesktop::setListView(bool list)
{
    // The toggle is set even when the view does not change, so a call from elsewhere cannot leave
    // it showing the other view.
    m_toggle->setGrid(!list);
    if (m_isListView == list)
        return;
    m_isListView = list;
    rebuild();
}

void WorkflowListScreenDesktop::rebuild()
{
    // Everything before the templates leaves the column; the groups' own
    // widgets go back in their new order, the rest (a skeleton, a failure,
    // the empty text) leaves the page at once and is deleted on a later turn
    // (this may run inside a signal of one of them).
    QSet<QWidget *> sectionWidgets;
    // The sections hold guarded pointers, so a widget that is already gone adds a null here. That
    // does no harm, as the loop below tests for null before it looks in the set.
    for (const Section &section : std::as_const(m_sections))
        sectionWidgets << section.header.data() << section.body.data();
    // Taken out first so that the loop does not meet it; otherwise it would be treated as a
    // leftover and deleted.
    m_column->removeWidget(m_templates);
    while (QLayoutItem *item = m_column->takeAt(0)) {
        QWidget *old = item->widget();
        if (old && !sectionWidgets.contains(old)) {
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
        }
        // takeAt() hands over the layout item, which must be deleted in every case. Deleting it
        // leaves its widget alive, so kept sections survive, and the stretch from the previous
        // pass goes here too.
        delete item;
    }
    // The skeleton appears only when there is nothing worth keeping on screen: a load with an
    // empty list, or a new attempt after a failure. A reload with five workflows already shown
    // goes past this and leaves them in view.
    if (m_ctrl.isLoading() && (m_ctrl.workflows.isEmpty() || m_ctrl.loadFailed())) {
        dropSections(m_sections);
        QWidget *skeleton = nullptr;
        if (m_isListView)
            skeleton = new WorkflowListTableSkeleton(8);
        else
            skeleton = new WorkflowListGridSkeleton(8, 260, 14);
        skeleton->setObjectName(u"workflowSkeleton"_s);
        m_column->addWidget(skeleton);
        // The templates stay a child of the content but are out of the column at this point, so
        // they have to be hidden. The normal path below adds them back and shows them.
        m_templates->hide();
        return;
    }
    fillGroups();
    m_column->addWidget(m_templates);
    m_templates->show();
    // The loop above removed the previous stretch, so each pass adds one. It takes the spare
    // height and keeps the groups at the top.
    m_column->addStretch(1);
}

// Takes whole sections off the page at once and deletes them on a later turn, since one of their
// buttons may still be delivering its signal. Cards still parented to a section's body are
// destroyed with it, so a card that is to be kept must be moved out first.
void WorkflowListScreenDesktop::dropSections(QList<Section> &sections)
{
    for (const Section &section : std::as_const(sections)) {
        for (QWidget *widget : {section.header.data(), section.body.data()}) {
            if (!widget)
                continue;
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
    }
    sections.clear();
}

namespace {

// For a single card or heading; a null pointer is accepted. The widget keeps its parent until it
// is deleted, so it is hidden to disappear at once.
void workflowDropLater(QWidget *widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->deleteLater();
}

} // namespace

void WorkflowListScreenDesktop::fillGroups()
{
    QWidget *content = m_content;
    QVBoxLayout *column = m_column;
    if (m_ctrl.loadFailed()) {
        // Nothing is kept across a failure: the next successful load finds no previous sections
        // and builds every card anew.
        dropSections(m_sections);
        // The list's own place says the load failed; no group claims rows
        // the page does not have.
        QPointer<WorkflowListController> ctrl(&m_ctrl);
        auto *failed = new DtLoadErrorPanel(u"workflows"_s, [ctrl] {
            // After the click: the reload rebuilds the list, this panel too.
            if (ctrl) {
                QMetaObject::invokeMethod(ctrl.data(), [ctrl] {
                    [[maybe_unused]] auto loading = ctrl->fetchWorkflows();
                }, Qt::QueuedConnection);
            }
        }, content);
        failed->setReason(m_ctrl.loadFailureReason);
        failed->setMinimumHeight(260);
        column->addWidget(failed);
        return;
    }
    // There is no return after the empty text. The code runs on with no groups, so all previous
    // cards and sections end up among the leftovers and are dropped at the end.
    if (m_ctrl.workflows.isEmpty()) {
        auto *empty = workflowText(u"No workflows yet. Click \"+ New Workflow\" to get started."_s, 14, QFont::Normal,
                                   QColor(0xFF64748B), content);
        empty->setObjectName(u"emptyText"_s);
        empty->setAlignment(Qt::AlignCenter);
        empty->setMinimumHeight(120);
        column->addWidget(empty);
    }
    // Each group keeps its heading and its grid or table, and in them the
    // card of every workflow that did not change: a focused switch, and the
    // place the page was read, stay as they were.
    QList<Section> previous = std::move(m_sections);
    // A moved-from list is valid but its content is not specified, so it is cleared before
    // sections are appended again.
    m_sections.clear();
    // The cards drawn in this view, whatever their group: a workflow whose
    // status changed keeps its card, which moves to its new group with its
    // switch sliding over.
    QHash<QString, Drawn> pool;
    for (Section &section : previous) {
        // Cards and table rows are different widgets and cannot stand in for each other. Sections
        // of the other view keep their entries and go as a whole with dropSections() at the end.
        if (section.list != m_isListView)
            continue;
        for (auto it = section.drawn.cbegin(); it != section.drawn.cend(); ++it)
            pool.insert(it.key(), it.value());
        section.drawn.clear();
    }
    for (const WorkflowStatusGroup &group : workflowGroupByStatus(m_ctrl.workflows())) {
        Section section;
        for (qsizetype i = 0; i < previous.size(); ++i) {
            // A section is reused only for the same status, in the same view, and while its body
            // still exists.
            if (previous[i].key == group.key && previous[i].list == m_isListView && previous[i].body) {
                // Taking the section out of the list matters: whatever is left in previous after
                // the loop counts as unused and is dropped.
                section = previous.takeAt(i);
                break;
            }
        }
        section.key = group.key;
        section.list = m_isListView;
        if (!section.body) {
            if (m_isListView) {
                section.body = buildTable();
            } else {
                auto *grid = new WorkflowResponsiveGrid(340, content);
                grid->setObjectName(u"workflowGrid"_s);
                section.body = grid;
            }
        }
        // Label and accent follow from the group's key, so the count is the only thing that can
        // make a kept heading wrong. Going from 3 to 4 workflows replaces the heading and leaves
        // the grid or table in place.
        if (!section.header || section.count != int(group.items.size())) {
            workflowDropLater(section.header);
            section.header = new WorkflowSectionHeader(group.label, int(group.items.size()), group.accent, content);
            section.count = int(group.items.size());
        }
        QHash<QString, Drawn> drawn;
        QList<QWidget *> widgets;
        for (const WorkflowListModel &item : group.items) {
            const bool busy = m_ctrl.isBusy(item.id);
            // take() removes the entry, so what remains in the pool afterwards belongs to
            // workflows that are gone; for an unknown id it returns an empty entry. An id that
            // repeats within the group also starts empty, so one widget is never placed twice.
            Drawn was = drawn.contains(item.id) ? Drawn{} : pool.take(item.id);
            // A workflow that went from active to paused is found in the pool, passes
            // showInPlace() and is listed under Paused with the same widget. One whose name
            // changed fails the check, and its old widget is replaced.
            if (!was.widget || !showInPlace(was, item, busy)) {
                workflowDropLater(was.widget);
                was = Drawn{item, busy, m_isListView ? buildRow(item) : buildCard(item)};
            }
            widgets.append(was.widget);
            drawn.insert(item.id, was);
        }
        section.drawn = std::move(drawn);
        // The body's type tells the two views apart: a grid takes the whole list of cells, while
        // the table's rows are laid out by hand below.
        if (auto *grid = qobject_cast<WorkflowResponsiveGrid *>(section.body.data())) {
            grid->setCells(widgets);
        } else {
            // The table: its heading row, then the rows with a rule between
            // each two (none above the first).
            auto *rows = static_cast<QVBoxLayout *>(section.body->layout());
            // Item 0 is the heading row from buildTable() and stays. The other layout items are
            // deleted without their widgets, which are added again below in the new order.
            while (rows->count() > 1)
                delete rows->takeAt(1);
            for (qsizetype i = 0; i < widgets.size(); ++i) {
                QWidget *row = widgets.at(i);
                row->setParent(section.body);
                // A row's position can change between passes, so the style is set for kept rows as
                // well. Otherwise a row that moved to the top would keep its rule.
                row->setStyleSheet(i == 0 ? u"#workflowRow{background:transparent;border:none;}"_s
                                          : u"#workflowRow{background:transparent;border:none;border-top:1px solid #E2E8F0;}"_s);
                rows->addWidget(row);
                // Setting the parent hides a widget, even when the parent is the same, so each row
                // has to be shown again.
                row->show();
            }
        }
        column->addWidget(section.header);
        column->addWidget(section.body);
        section.header->show();
        section.body->show();
        m_sections.append(std::move(section));
    }
    // The cards of workflows that are gone, then the groups that have no
    // workflow left.
    for (const Drawn &gone : std::as_const(pool))
        workflowDropLater(gone.widget);
    // This comes last because cards that moved to another group have left their old bodies by now.
    // If a body were destroyed while still holding such a card, the card would go with it.
    dropSections(previous);
}

// Tries to bring an existing card or row up to date and returns false, changing nothing, when it
// cannot. The caller then builds a new widget.
bool WorkflowListScreenDesktop::showInPlace(Drawn &drawn, const WorkflowListModel &record, bool busy)
{
    WorkflowListModel sameStatus = drawn.record;
    // With the status made equal, the comparison tells whether anything else differs. Active to
    // paused with all else the same returns true; a run count going from 4 to 5 returns false,
    // because those texts are written only when a card is built.
    sameStatus.status = record.status;
    if (!(sameStatus == record))
        return false;
    if (drawn.record.status != record.status) {
        if (auto *badge = drawn.widget->findChild<WorkflowStatusBadge *>(u"statusBadge"_s))
            badge->setStatus(record.status);
        if (auto *toggle = drawn.widget->findChild<WorkflowStatusToggle *>(u"statusToggle"_s))
            toggle->setStatus(record.status);
    }
    // This must follow setStatus(), which decides whether the toggle is inert. An inert toggle
    // stays enabled even while the workflow is busy, the same rule buildActions() applies to a new
    // one.
    if (auto *toggle = drawn.widget->findChild<WorkflowStatusToggle *>(u"statusToggle"_s))
        toggle->setEnabled(!busy || toggle->isInert());
    for (const QString &name : {u"duplicateButton"_s, u"deleteButton"_s})
        if (auto *button = drawn.widget->findChild<QToolButton *>(name))
            button->setEnabled(!busy);
    // The entry now describes what is on screen, and the next pass compares against it.
    drawn.record = record;
    drawn.busy = busy;
    return true;
}

// Looks the workflow up in the controller's current list and returns a copy. When it is no longer
// there the result is empty, and the button that asked does nothing.
std::optional<WorkflowListModel> WorkflowListScreenDesktop::currentRecord(const QString &id) const
{
    for (const WorkflowListModel &workflow : m_ctrl.workflows())
        if (workflow.id == id)
            return workflow;
    return std::nullopt;
}

QWidget *WorkflowListScreenDesktop::buildTemplates()
{
    auto *box = new WorkflowClickBox({});
    box->setObjectName(u"workflowBox"_s);
    box->setProperty("templatesSection", true);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(18, 16, 18, 18);
    column->setSpacing(14);
    auto *head = new QHBoxLayout;
    head->addWidget(workflowText(u"Get started with workflow templates"_s, 15, QFont::Bold, QColor(0xFF0F172A), box), 1);
    auto *all = new QPushButton(u"See all templates"_s, box);
    all->setObjectName(u"seeAllTemplates"_s);
    all->setFlat(true);
    all->setCursor(Qt::PointingHandCursor);
    all->setStyleSheet(u"QPushButton{color:#009056;text-decoration:underline;font-size:13px;}"_s);
    connect(all, &QPushButton::clicked, this, [this] { openTemplates(); });
    head->addWidget(all);
    column->addLayout(head);
    auto *grid = new WorkflowResponsiveGrid(280, box);
    grid->setObjectName(u"templateGrid"_s);
    QPointer<QWidget> context(this);
    // At most eight templates; mid() returns fewer when the list is shorter.
    const QList<WorkflowTemplateModel> templates = WorkflowTemplateModel::sampleTemplates().mid(0, 8);
    for (const WorkflowTemplateModel &t : templates) {
        auto *card = new QFrame;
        card->setObjectName(u"templateCard"_s);
        card->setStyleSheet(u"#templateCard{background:#FFFFFF;border:1px solid #E2E8F0;border-radius:12px;}"_s);
        auto *cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(14, 14, 14, 12);
        cardColumn->setSpacing(10);
        auto *top = new QHBoxLayout;
        top->addWidget(workflowTemplateEmojiCircle(t, 40, card));
        top->addStretch(1);
        cardColumn->addLayout(top);
        // The card owns the flag as its parent, and the flag positions itself, so no pointer is
        // kept and it is not added to the layout.
        if (t.isPopular)
            new WorkflowCornerFlag(u"Popular"_s, card);
        // At most two lines, cut with "…"; two lines high, so every card's buttons line up.
        QLabel *name = wf_ui::lines(t.name, 2, 14, QFont::Bold, QColor(0xFF0F172A), card);
        name->setObjectName(u"templateName"_s);
        // The height is fixed even for a one-line name, which is what keeps the button rows of
        // neighbouring cards level.
        name->setFixedHeight(name->fontMetrics().lineSpacing() * 2 + 4);
        cardColumn->addWidget(name);
        auto *buttons = new QHBoxLayout;
        auto *use = new QPushButton(u"Use template"_s, card);
        use->setObjectName(u"useTemplate"_s);
        // The kit's outlined look; the link beside it is a flat text button.
        use->setProperty("outlined", true);
        // The kit's outlined padding is for full-width buttons; a card's
        // small one keeps the room its label needs.
        use->setStyleSheet(u"QPushButton{padding:6px 14px;}"_s);
        auto *preview = new QPushButton(u"Preview"_s, card);
        preview->setObjectName(u"previewTemplate"_s);
        preview->setFlat(true);
        preview->setStyleSheet(u"QPushButton{color:#009056;text-decoration:underline;}"_s);
        for (QPushButton *button : {use, preview}) {
            button->setCursor(Qt::PointingHandCursor);
            // Both buttons open the same preview dialog. The template is captured by value, since
            // the list it comes from is gone once this function returns.
            connect(button, &QPushButton::clicked, this, [context, t] {
                if (context) {
                    [[maybe_unused]] auto previewing = WorkflowTemplatePreviewDialog::show(context.data(), t);
                }
            });
            buttons->addWidget(button);
        }
        buttons->addStretch(1);
        cardColumn->addLayout(buttons);
        grid->addCell(card);
    }
    column->addWidget(grid);
    return box;
}

// Builds the button row shared by cards and table rows. The object names set here are the ones
// showInPlace() searches for when it updates a kept widget.
QWidget *WorkflowListScreenDesktop::buildActions(const WorkflowListModel &workflow, bool withToggle)
{
    auto *actions = new QWidget;
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // A guarded pointer, which turns null if the controller is destroyed before the page's
    // buttons; each handler tests it first.
    QPointer<WorkflowListController> ctrl(&m_ctrl);
    const bool busy = m_ctrl.isBusy(workflow.id);
    // A card outlives a change of its workflow's status: each action reads
    // the workflow as the list holds it now.
    const QString id = workflow.id;
    if (withToggle) {
        auto *toggle = new WorkflowStatusToggle(workflow.status, actions);
        toggle->setObjectName(u"statusToggle"_s);
        toggle->setEnabled(!busy || toggle->isInert());
        connect(toggle, &QAbstractButton::clicked, this, [this, ctrl, id, toggle] {
            // The toggle is asked at the time of the click and not when the handler is made,
            // because setStatus() can turn the same widget into a draft's toggle or back.
            if (!ctrl || toggle->isInert())
                return;
            if (const std::optional<WorkflowListModel> now = currentRecord(id)) {
                [[maybe_unused]] auto pausing = ctrl->pauseWorkflow(*now);
            }
        });
        row->addWidget(toggle);
    }
    // The stretch pushes the two square buttons to the right edge, with the toggle staying on the
    // left.
    row->addStretch(1);
    auto *duplicate = workflowSquareButton(u"copy"_s, QColor(0xFFF59E0B), u"Duplicate"_s, actions);
    duplicate->setEnabled(!busy);
    connect(duplicate, &QAbstractButton::clicked, this, [this, ctrl, id] {
        if (!ctrl)
            return;
        if (const std::optional<WorkflowListModel> now = currentRecord(id)) {
            [[maybe_unused]] auto duplicating = ctrl->duplicateWorkflow(*now);
        }
    });
    row->addWidget(duplicate);
    auto *remove = workflowSquareButton(u"delete"_s, QColor(0xFFEF4444), u"Delete"_s, actions);
    remove->setEnabled(!busy);
    QPointer<QWidget> context(this);
    connect(remove, &QAbstractButton::clicked, this, [this, ctrl, id, context] {
        if (!ctrl)
            return;
        if (const std::optional<WorkflowListModel> now = currentRecord(id)) {
            [[maybe_unused]] auto deleting = ctrl->deleteWorkflow(*now, context.data());
        }
    });
    row->addWidget(remove);
    return actions;
}

QWidget *WorkflowListScreenDesktop::buildCard(const WorkflowListModel &workflow)
{
    auto *card = workflowOpeningBox(workflow);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 12);
    column->setSpacing(12);

    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    const auto [icon, title] = workflowIconAndName(workflow, card);
    top->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    // At most two lines, cut with "…".
    QLabel *description = wf_ui::lines(workflow.description.isEmpty() ? u"No description"_s : workflow.description, 2,
                                       12, QFont::Normal, QColor(0xFF64748B), card);
    description->setObjectName(u"workflowDescription"_s);
    // Labels over the card let mouse events through, so a click on the text reaches the box and
    // opens the workflow.
    description->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(description);
    top->addLayout(texts, 1);
    auto *badge = new WorkflowStatusBadge(workflow.status, card);
    badge->setObjectName(u"statusBadge"_s);
    top->addWidget(badge, 0, Qt::AlignTop);
    column->addLayout(top);

    column->addWidget(new WorkflowFlowPreview(card));

    auto *meta = new QHBoxLayout;
    meta->setSpacing(8);
    const QColor grey(0xFF64748B);
    // The age is worked out when the card is built and stays as text; it does not tick while the
    // card is kept.
    const QString age = workflowTimeAgo(workflow.updatedAt, platform::Clock::currentDateTime());
    // Three equal parts, each an icon before its one-line text.
    const std::array<std::pair<QString, QString>, 3> metaParts{{
        {u"bar_chart"_s, QString::number(workflow.nodeCount) + u" nodes"_s},
        {u"play"_s, QString::number(workflow.runCount) + u" runs"_s},
        {u"clock"_s, age},
    }};
    for (const auto &[iconName, text] : metaParts) {
        auto *part = new QWidget(card);
        part->setObjectName(u"metaPart"_s);
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *partRow = new QHBoxLayout(part);
        partRow->setContentsMargins(0, 0, 0, 0);
        partRow->setSpacing(5);
        QLabel *icon = app_icon::view(iconName, 13, grey, part);
        icon->setObjectName(u"metaIcon"_s);
        partRow->addWidget(icon);
        QLabel *label = wf_ui::elided(text, 12, QFont::Normal, grey, part);
        label->setObjectName(u"metaText"_s);
        partRow->addWidget(label, 1);
        // Equal stretch gives the three parts the same width whatever their texts, so they line up
        // from card to card.
        meta->addWidget(part, 1);
    }
    if (workflow.runCount > 0) {
        auto *rate = workflowText(u"100%"_s, 12, QFont::DemiBold, QColor(0xFF15803D), card);
        rate->setObjectName(u"successRate"_s);
        meta->addWidget(rate);
    }
    column->addLayout(meta);

    auto *divider = new QFrame(card);
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background:#E2E8F0;"_s);
    column->addWidget(divider);
    column->addWidget(buildActions(workflow, true));
    return card;
}

// Returns a table with its heading row only. fillGroups() depends on that row being the first item
// of a vertical layout and adds the workflow rows after it.
QWidget *WorkflowListScreenDesktop::buildTable()
{
    auto *table = new WorkflowClickBox({});
    table->setObjectName(u"workflowBox"_s);
    table->setProperty("workflowTable", true);
    auto *column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QWidget(table);
    header->setObjectName(u"listHeader"_s);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(16);
    // The widths, the 16 px spacing and the 16 px side margins are repeated in buildRow() and must
    // match, or headings and values drift apart. A width of 0 marks the column that takes the
    // spare room. The least width is 220 + 90 + 70 + 70 + 110 + 260 = 820, plus 80 for five gaps
    // and 32 for the margins: 932 px before any border.
    const QList<std::pair<QString, int>> columns{{u"NAME"_s, 0},   {u"STATUS"_s, 90},   {u"NODES"_s, 70},
                                                 {u"RUNS"_s, 70},  {u"CREATED"_s, 110}, {u"ACTIONS"_s, 260}};
    for (const auto &[heading, width] : columns) {
        auto *label = workflowText(heading, 11, QFont::DemiBold, QColor(0xFF94A3B8), header);
        if (width > 0)
            label->setFixedWidth(width);
        else
            label->setMinimumWidth(kNameColumnMinimum);
        row->addWidget(label, width > 0 ? 0 : 1);
    }
    column->addWidget(header);
    return table;
}

QWidget *WorkflowListScreenDesktop::buildRow(const WorkflowListModel &workflow)
{
    auto *rowBox = workflowOpeningBox(workflow);
    // The new name takes the row out of reach of the box style set in its constructor.
    // fillGroups() gives it a row style instead, once its position in the table is known.
    rowBox->setObjectName(u"workflowRow"_s);
    auto *row = new QHBoxLayout(rowBox);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(16);

    auto *nameCell = new QHBoxLayout;
    nameCell->setSpacing(10);
    const auto [icon, title] = workflowIconAndName(workflow, rowBox);
    nameCell->addWidget(icon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(title);
    // An empty description adds no second line here, so the row is lower; a card shows "No
    // description" in its place.
    if (!workflow.description.isEmpty()) {
        QLabel *description = wf_ui::elided(workflow.description, 12, QFont::Normal, QColor(0xFF64748B), rowBox);
        texts->addWidget(description);
    }
    nameCell->addLayout(texts, 1);
    // The layout is wrapped in a widget because a minimum width is set on a widget. It equals the
    // heading's, so the column cannot shrink below its title.
    auto *nameBox = new QWidget(rowBox);
    nameBox->setMinimumWidth(kNameColumnMinimum);
    nameBox->setLayout(nameCell);
    row->addWidget(nameBox, 1);

    auto *statusCell = new QWidget(rowBox);
    statusCell->setFixedWidth(90);
    // The fixed-width cell is wider than the badge; letting events through keeps the empty part
    // clickable as part of the row.
    statusCell->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *statusRow = new QHBoxLayout(statusCell);
    statusRow->setContentsMargins(0, 0, 0, 0);
    auto *badge = new WorkflowStatusBadge(workflow.status, statusCell);
    badge->setObjectName(u"statusBadge"_s);
    statusRow->addWidget(badge, 0, Qt::AlignLeft);
    row->addWidget(statusCell);

    const QList<std::pair<QString, int>> cells{{QString::number(workflow.nodeCount), 70},
                                               {QString::number(workflow.runCount), 70},
                                               {workflowDateText(workflow.updatedAt), 110}};
    for (const auto &[text, width] : cells) {
        auto *label = workflowText(text, 13, QFont::Normal, QColor(0xFF334155), rowBox);
        label->setFixedWidth(width);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(label);
    }
    QWidget *actions = buildActions(workflow, true);
    actions->setParent(rowBox);
    // The same width as the ACTIONS heading in buildTable().
    actions->setFixedWidth(260);
    row->addWidget(actions);
    return rowBox;
}

void WorkflowListScreenDesktop::openTemplates()
{
    // Inside the desktop shell the page is pushed onto the shell's own navigation. Without a
    // registered nav controller the app router opens the route instead, and with neither the call
    // does nothing.
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>()) {
        const QString title = u"New Workflow"_s;
        nav->push(ShellPages::create(u"WorkflowTemplateScreenDesktop"_s, title), title);
        return;
    }
    if (platform::Router *router = platform::Router::instance())
        router->toNamed(u"/workflow-template"_s);
}
