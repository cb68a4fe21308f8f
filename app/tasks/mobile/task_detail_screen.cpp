/*
 * Draws one task out of the shared TaskController and redraws the body when that task or an option
 * list changes. The constructor keeps just the task's id; rebuild() looks the task up afresh,
 * records its JSON in m_shownTask and fills the body with cards made by section() and detailRow(),
 * while the list watcher compares against that record to skip needless redraws. The functions in
 * task_detail turn links, tags and option values into text and colours without touching widgets.
 * Editing and deleting also go by the id, and deletion leaves the page first, so its coroutine
 * goes on without the page.
 */
#include "app/tasks/mobile/task_detail_screen.h"
#include "app/ui_kit/widgets/scroll_hold.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/core/svg_gen_image.h"
#include "app/lists/table/dt_selection.h"
#include "app/tasks/mobile/task_screen.h"
#include "app/tasks/task_controller.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/flow_layout.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"
#include "platform/text/plain_labels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace task_detail {

// Names are gathered across the link lists in the order lists() gives them, and the number counts
// names found rather than entries: Ann, an entry with no name and Bob read "Ann +1".
std::optional<QString> associationText(const AssociateWith &links)
{
    if (links.totalEntries() == 0)
        return std::nullopt;
    QStringList names;
    for (const QJsonArray *list : links.lists())
        for (const QJsonValue &entry : *list) {
            if (!entry.isObject())
                continue;
            const QJsonObject object = entry.toObject();
            // A name of only spaces counts as missing, so last_name steps in; an entry with
            // neither adds nothing to the count.
            QString name = object.value(u"name"_s).toString();
            if (name.trimmed().isEmpty())
                name = object.value(u"last_name"_s).toString();
            name = name.trimmed();
            if (!name.isEmpty())
                names.append(name);
        }
    if (names.isEmpty())
        return u"Associated With"_s;
    if (names.size() == 1)
        return names.first();
    return names.first() + u" +"_s + QString::number(names.size() - 1);
}

QStringList tagNames(const QList<QJsonObject> &tags)
{
    QStringList names;
    for (const QJsonObject &tag : tags) {
        const QString name = tag.value(u"tag_name"_s).toString();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

// Three steps, the first hit winning: an option with exactly this value, then the To Do option,
// then the grey fallback. The middle step applies whatever list is passed in, so the fallback
// shows only when the list has no To Do option either. With the value "x" and the options "open"
// and "To Do", the To Do pill comes back.
Pill pill(const QList<DropdownOptionModel> &options, const QString &value, const QString &fallback)
{
    const DropdownOptionModel *match = nullptr;
    for (const auto &option : options)
        if (option.value == value) {
            match = &option;
            break;
        }
    if (!match)
        for (const auto &option : options)
            if (option.label == u"To Do" || option.value == u"To Do") {
                match = &option;
                break;
            }
    if (!match)
        return {fallback, QColor(0x9E, 0x9E, 0x9E)};
    return {match->label, QColor(match->colorHex)};
}

} // namespace task_detail

namespace {

// First letters of at most two words, upper-cased: "ann lee ray" gives "AL", "ann" gives "A".
// Skipping empty parts keeps part.at(0) valid under doubled spaces, and a name with no words gives
// "?".
QString initials(const QString &name)
{
    QString out;
    for (const QString &part : name.split(u' ', Qt::SkipEmptyParts)) {
        out += part.at(0).toUpper();
        if (out.size() == 2)
            break;
    }
    return out.isEmpty() ? u"?"_s : out;
}

// The notes with their "View more" / "View less" link. Whether they overflow
// the collapsed height is measured at the width they are laid out at, again
// on every resize; until then they show clipped and without the link.
class TaskDetailNotes : public QWidget
{
public:
    // expanded is a reference to the page's flag, not a copy: the block is made anew on each
    // rebuild, and the flag carries the reader's choice over. The flag must outlive this widget.
    TaskDetailNotes(const QString &notes, bool &expanded, QWidget *parent) : QWidget(parent), m_expanded(expanded)
    {
        setObjectName(u"taskDetailNotesBlock"_s);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        m_view = new AppHtmlView(this);
        m_view->setObjectName(u"taskDetailNotes"_s);
        m_view->setHtml(platform::ViewText::stored(notes));
        m_view->setMaximumHeight(TaskDetailScreen::kCollapsedNotesHeight);
        column->addWidget(m_view);
        m_toggle = new QPushButton(this);
        m_toggle->setObjectName(u"notesToggle"_s);
        m_toggle->setFlat(true);
        m_toggle->setStyleSheet(u"color: #2196F3; text-align: left;"_s);
        connect(m_toggle, &QPushButton::clicked, this, [this] {
            m_expanded = !m_expanded;
            showMeasured(m_overflow);
        });
        column->addWidget(m_toggle);
        showMeasured(std::nullopt);
    }

protected:
    // A narrower page wraps the notes into more lines, so the answer can change with each width. A
    // full height of exactly 66 still counts as fitting; a zero width is skipped, as it gives no
    // useful measure.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (width() > 0)
            showMeasured(m_view->heightForWidth(width()) > TaskDetailScreen::kCollapsedNotesHeight);
    }

private:
    // Sets the height limit, the link text and the link's visibility together from overflow and
    // m_expanded. Unknown is clipped with no link; fitting is unclipped with no link; overflowing
    // is clipped or open by m_expanded, with the link. Notes 80 high are thus cut to 66 until the
    // link is clicked.
    void showMeasured(std::optional<bool> overflow)
    {
        m_overflow = overflow;
        const bool clipped = !overflow || (*overflow && !m_expanded);
        m_view->setMaximumHeight(clipped ? TaskDetailScreen::kCollapsedNotesHeight : QWIDGETSIZE_MAX);
        m_toggle->setText(m_expanded ? u"View less"_s : u"View more"_s);
        m_toggle->setVisible(overflow.value_or(false));
    }

    bool &m_expanded;
    std::optional<bool> m_overflow; // not known before the first layout
    AppHtmlView *m_view;
    QPushButton *m_toggle;
};

// The ground is the text colour at 12% opacity. It is written as HexArgb because plain name()
// leaves the alpha out, which would paint the ground in the solid text colour and hide the text.
QLabel *pillLabel(const task_detail::Pill &pill, QWidget *parent)
{
    QLabel *label = platform::plainLabel(pill.text, parent);
    QColor ground = pill.color;
    ground.setAlphaF(0.12);
    label->setStyleSheet(u"QLabel { color: %1; background: %2; border-radius: 10px; padding: 3px 10px; font-size: 12px; }"_s
                             .arg(pill.color.name(), ground.name(QColor::HexArgb)));
    return label;
}

} // namespace

TaskDetailScreen::TaskDetailScreen(const QVariantMap &args, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"TaskDetailScreen"_s);
    setStyleSheet(u"#TaskDetailScreen { background: white; }"_s);
    setAttribute(Qt::WA_StyledBackground);
    // Uses the registered controller when there is one and otherwise registers a new one, so the
    // page reads the same list as other users of the locator.
    m_ctrl = &platform::Locator::instance().findOrPut<TaskController>([] { return std::make_unique<TaskController>(); });
    // Only the id is kept from the argument. With no task in it m_taskId stays empty and the page
    // shows "Task not found".
    const QVariant task = args.value(u"task"_s);
    if (task.canConvert<Task>())
        m_taskId = task.value<Task>().id;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *appBar = new QHBoxLayout;
    appBar->setContentsMargins(8, 8, 8, 8);
    QPushButton *back = taskBackButton(this);
    appBar->addWidget(back);
    auto *title = new QLabel(u"Task Details"_s, this);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(u"font-size: 18px; font-weight: 600;"_s);
    appBar->addWidget(title, 1);
    m_edit = new QPushButton(u"Edit"_s, this);
    m_edit->setObjectName(u"editTaskButton"_s);
    m_edit->setFlat(true);
    m_edit->setStyleSheet(u"color: #2196F3; font-size: 15px;"_s);
    connect(m_edit, &QPushButton::clicked, this, [this] { openEditor(); });
    appBar->addWidget(m_edit);
    layout->addLayout(appBar);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_body = new QWidget(scroll);
    m_body->setObjectName(u"taskDetailBody"_s);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(12, 8, 12, 16);
    scroll->setWidget(m_body);
    layout->addWidget(scroll, 1);

    // The page is drawn again only when its own task changed (or went): a
    // reload that brings it back as it was keeps the page and its place.
    m_ctrl->tasks.watch(this, [this] {
        // now stays empty when the task is not in the list, so a removed task differs from
        // m_shownTask and triggers the redraw, while a page already showing "Task not found" is
        // left alone.
        std::optional<QJsonObject> now;
        if (m_taskId && m_ctrl)
            for (const Task &task : m_ctrl->tasks())
                if (task.id == *m_taskId) {
                    now = task.toJson();
                    break;
                }
        if (now == m_shownTask)
            return;
        rebuild();
    });
    // Pill labels and colours come from option lists, which the JSON comparison above does not
    // see, so these watchers redraw without comparing.
    for (auto *options : {&m_ctrl->taskStatusOptions, &m_ctrl->taskPriorityOptions, &m_ctrl->taskTypeOptions})
        options->watch(this, [this] { rebuild(); });
    // Comes last, since rebuild() uses m_edit, m_body and m_bodyLayout.
    rebuild();
}

QWidget *TaskDetailScreen::section(const QList<QWidget *> &rows, const QString &title)
{
    auto *card = new QFrame(m_body);
    card->setObjectName(u"taskDetailSection"_s);
    card->setStyleSheet(u"#taskDetailSection { background: white; border: 1px solid #E5E7EB; border-radius: 8px; }"_s);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 8, 12, 8);
    if (!title.isEmpty()) {
        auto *heading = new QLabel(title, card);
        heading->setStyleSheet(u"font-size: 14px; font-weight: 600;"_s);
        column->addWidget(heading);
    }
    for (QWidget *row : rows) {
        row->setParent(card);
        column->addWidget(row);
    }
    return card;
}

// Takes over value, which callers may create without a parent. The icon, the label and the value
// share one line; divider adds a one-pixel rule below, to set the row off from the next one in its
// card.
QWidget *TaskDetailScreen::detailRow(const QString &icon, const QString &label, QWidget *value, bool divider)
{
    auto *row = new QWidget(m_body);
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 6, 0, 0);
    auto *line = new QHBoxLayout;
    line->addWidget(app_icon::view(icon, 18, QColor(0x67, 0x74, 0x89), row));
    auto *name = new QLabel(label, row);
    name->setStyleSheet(u"color: #677489;"_s);
    value->setParent(row);
    if (qobject_cast<ElidedLabel *>(value)) {
        // A value cut to the room left takes that room, its text at the right.
        line->addWidget(name);
        line->addWidget(value, 1);
    } else {
        line->addWidget(name, 1);
        line->addWidget(value, 0, Qt::AlignRight);
    }
    column->addLayout(line);
    if (divider) {
        auto *rule = new QFrame(row);
        rule->setFixedHeight(1);
        rule->setStyleSheet(u"background: #EEF0F3;"_s);
        column->addWidget(rule);
    }
    return row;
}

// Wraps a plain text for the overload above. The object name carries the label, as in
// "detailValue:Due Date", so a text row can be found by name; an empty color keeps the default
// look.
QWidget *TaskDetailScreen::detailRow(const QString &icon, const QString &label, const QString &value, bool divider,
                                     const QString &color)
{
    QLabel *text = platform::plainLabel(value);
    text->setObjectName(u"detailValue:"_s + label);
    if (!color.isEmpty())
        text->setStyleSheet(u"color: %1;"_s.arg(color));
    return detailRow(icon, label, text, divider);
}

void TaskDetailScreen::rebuild()
{
    const ColumnChange change(m_bodyLayout); // the new body shows at once, the place held
    // takeAt() hands over the layout item, and deleting that does not delete its widget, so both
    // are disposed of. Widgets go by deleteLater() so that one whose signal is still being handled
    // is not destroyed under it; the closing stretch has no widget.
    while (QLayoutItem *item = m_bodyLayout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    std::optional<Task> found;
    if (m_taskId && m_ctrl)
        for (const Task &task : m_ctrl->tasks())
            if (task.id == *m_taskId) {
                found = task;
                break;
            }
    // Recorded before the early return, so that "not found" is remembered too and the watcher can
    // tell when the task comes back.
    m_shownTask = found ? std::optional<QJsonObject>(found->toJson()) : std::nullopt;
    m_edit->setVisible(found.has_value());
    if (!found) {
        auto *missing = new QLabel(u"Task not found"_s, m_body);
        missing->setObjectName(u"taskNotFound"_s);
        missing->setAlignment(Qt::AlignCenter);
        m_bodyLayout->addWidget(missing, 1);
        // The old button is already due for deletion, so deleteButton() must not hand it out.
        m_delete = nullptr;
        return;
    }
    const Task &task = *found;

    // Header: title, then the status and priority pills and the type chip.
    QLabel *title = platform::plainLabel(task.title, m_body);
    title->setObjectName(u"taskDetailTitle"_s);
    title->setWordWrap(true);
    title->setStyleSheet(u"font-size: 18px; font-weight: bold;"_s);
    m_bodyLayout->addWidget(title);
    auto *chips = new QWidget(m_body);
    auto *flow = new FlowLayout(chips, 6, 6);
    auto *status = pillLabel(task_detail::pill(m_ctrl->taskStatusOptions(), task.status, u"To Do"_s), chips);
    status->setObjectName(u"statusPill"_s);
    flow->addWidget(status);
    auto *priority = pillLabel(task_detail::pill(m_ctrl->taskPriorityOptions(), task.priority, u"Low"_s), chips);
    priority->setObjectName(u"priorityPill"_s);
    flow->addWidget(priority);
    // The type chip: the type's icon and its label on light grey.
    auto *type = new QFrame(chips);
    type->setObjectName(u"typeChip"_s);
    type->setStyleSheet(u"#typeChip { background: #F1F3F5; border-radius: 10px; }"_s);
    auto *typeLine = new QHBoxLayout(type);
    typeLine->setContentsMargins(8, 3, 10, 3);
    typeLine->setSpacing(4);
    const QString iconPath = TaskController::taskTypeIcon(task.taskType);
    QLabel *icon = SvgGenImage(iconPath).svg({std::nullopt, 14, 14}, type);
    icon->setObjectName(u"typeIcon"_s);
    typeLine->addWidget(icon);
    auto *typeText = new ElidedLabel(TaskController::formatLabel(task.taskType), type);
    typeText->setObjectName(u"typeText"_s);
    typeText->setStyleSheet(u"font-size: 12px;"_s);
    typeText->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred); // whole when there is room
    typeLine->addWidget(typeText, 1);
    flow->addWidget(type);
    m_bodyLayout->addWidget(chips);

    QList<QWidget *> details;
    if (task.assignedToDetail) {
        auto *who = new QWidget;
        auto *line = new QHBoxLayout(who);
        line->setContentsMargins(0, 0, 0, 0);
        QLabel *avatar = platform::plainLabel(initials(task.assignedToDetail->name), who);
        avatar->setFixedSize(24, 24);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setStyleSheet(u"background: #2196F3; color: white; border-radius: 12px; font-size: 10px;"_s);
        line->addWidget(avatar);
        QLabel *assignee = platform::plainLabel(task.assignedToDetail->name, who);
        assignee->setObjectName(u"taskDetailAssignee"_s);
        line->addWidget(assignee);
        details.append(detailRow(u"person"_s, u"Assigned To"_s, who));
    }
    if (task.dueDate && !task.dueDate->isEmpty())
        details.append(detailRow(u"calender"_s, u"Due Date"_s, formatDateTimeReadable(*task.dueDate)));
    // Reminder and repeat rows are added for every task, so this card is never empty; the assignee
    // and due date rows depend on the task.
    details.append(detailRow(u"bell"_s, u"Reminder"_s, TaskController::getReminderText(task.reminder)));
    details.append(detailRow(u"repeat"_s, u"Repeat"_s, TaskController::getRepeatText(task), false, u"#677489"_s));
    m_bodyLayout->addWidget(section(details));

    const auto linkText = task_detail::associationText(task.associateWith);
    const bool hasTags = !task.tags.isEmpty();
    if (task.associateWith.totalEntries() > 0 || hasTags) {
        QList<QWidget *> rows;
        if (linkText) {
            // In blue at the right, on one line: a long name is cut with "…".
            auto *linked = new ElidedLabel(*linkText);
            linked->setObjectName(u"detailValue:Associated With"_s);
            linked->setStyleSheet(u"color: #2196F3;"_s);
            linked->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            rows.append(detailRow(u"link"_s, u"Associated With"_s, linked, hasTags));
        }
        const QStringList names = task_detail::tagNames(task.tags);
        if (!names.isEmpty()) {
            auto *tagBox = new QWidget;
            tagBox->setObjectName(u"taskDetailTags"_s);
            auto *tagFlow = new FlowLayout(tagBox, 4, 4);
            for (const QString &name : names) {
                QLabel *chip = platform::plainLabel(name, tagBox);
                chip->setObjectName(u"taskDetailTag"_s);
                chip->setStyleSheet(u"background: #F1F3F5; border-radius: 6px; padding: 2px 8px; font-size: 11px;"_s);
                tagFlow->addWidget(chip);
            }
            rows.append(detailRow(u"tag"_s, u"Tags"_s, tagBox, false));
        }
        m_bodyLayout->addWidget(section(rows));
    }

    if (!task.notes.isEmpty())
        m_bodyLayout->addWidget(section({new TaskDetailNotes(task.notes, m_notesExpanded, m_body)}, u"NOTES"_s));

    m_delete = new QPushButton(u"Delete Task"_s, m_body);
    app_icon::setIcon(m_delete, u"delete"_s, 18, QColor(0xEF, 0x44, 0x44));
    m_delete->setObjectName(u"deleteTaskButton"_s);
    m_delete->setStyleSheet(u"QPushButton { color: #EF4444; background: #FEF2F2; border: none; border-radius: 8px; padding: 10px; }"_s);
    // Dropping the returned QCoro task does not cancel it: the coroutine runs on by itself after
    // the click handler has returned, which is why it has to watch the lifetime of what it uses.
    connect(m_delete, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto deleting = deleteShownTask(); });
    m_bodyLayout->addWidget(m_delete);
    auto *created = new QLabel(u"Created on "_s + formatDateDdMmmYyyy(task.createdOn), m_body);
    created->setAlignment(Qt::AlignCenter);
    created->setStyleSheet(u"color: #9CA3AF;"_s);
    m_bodyLayout->addWidget(created);
    m_bodyLayout->addStretch(1);
}

// The task is looked up at the moment of the click, so the editor gets the controller's current
// version, by value inside the QVariant. Nothing opens when the task has gone from the list.
void TaskDetailScreen::openEditor()
{
    const auto task = m_taskId && m_ctrl ? m_ctrl->findTask(*m_taskId) : std::nullopt;
    if (!task)
        return;
    if (auto *router = platform::Router::instance())
        router->toNamed(u"/add-new-task"_s, {{u"task"_s, QVariant::fromValue(*task)}});
}

// Runs in a fixed order: confirm, go back, delete. After back() no member of the page is read,
// only locals of the coroutine, so the delete can finish after the page is destroyed.
QCoro::Task<void> TaskDetailScreen::deleteShownTask()
{
    if (!m_taskId)
        co_return;
    // Copied out now, because m_taskId goes with the page.
    const qint64 id = *m_taskId;
    // Leaving the page may end the controller with the route that registered
    // it, and the page goes with the route: after each step only what is
    // still alive is read.
    const QPointer<TaskController> ctrl(m_ctrl);
    QPointer<TaskDetailScreen> self(this);
    auto asking = dtConfirmDelete(this, {u"Delete Task"_s, u"Are you sure you want to delete this task?"_s},
                                  DtConfirmLook::TextButtons, u"deleteTaskDialog"_s);
    const bool confirmed = co_await asking;
    if (!self || !confirmed || !ctrl)
        co_return;
    if (auto *router = platform::Router::instance())
        router->back();
    if (!ctrl) {
        // No controller left to send the delete or to hear its answer.
        customSnackBar(u"Failed to delete task"_s, ToastType::failed);
        co_return;
    }
    auto deleting = ctrl->deleteTask(id);
    const bool deleted = co_await deleting;
    // The controller's own message is preferred when it has one, and it can be read only while the
    // controller lives.
    if (!deleted && ctrl)
        customSnackBar(ctrl->errorMessage().isEmpty() ? u"Failed to delete task"_s : ctrl->errorMessage(),
                       ToastType::failed);
}
