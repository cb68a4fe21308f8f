/*
 * Builds a one-row form that creates a task in place, or a subtask when a parent id is given. The
 * entered values live in the TaskController: the title field, chips and pickers write to it, and
 * refresh() reads it back to redraw the chips and the Save button. Only the title column's width
 * and the creating flag are watched here, so each handler that changes a value calls refresh()
 * itself. What the row remembers on its own is which option fields the user has picked, since that
 * decides whether a chip shows text.
 */
#include "app/tasks/board/task_inline_composer.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "app/tasks/board/task_board_groups.h"
#include "app/tasks/task_controller.h"
#include "app/ui_kit/widgets/anchored_popup.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

QString chipStyle()
{
    // The menu indicator is hidden because the option chips own menus, and its arrow would crowd a
    // chip that shows only an icon.
    return u"QToolButton { border: 1px solid #E2E8F0; border-radius: 6px; background: white; padding: 0 8px;"
           " color: #334155; } QToolButton::menu-indicator { image: none; }"_s;
}

// A chip is 30 high: an icon-only square 32 wide, or the icon and its text
// at most 110 wide, the text cut with an ellipsis.
constexpr int kChipHeight = 30;
constexpr int kChipMostWidth = 110;

} // namespace

// The controller is held by reference and used by the handlers, so it has to outlive the user's
// work in this row.
TaskInlineComposer::TaskInlineComposer(TaskController &controller, std::optional<qint64> parentId, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_parentId(parentId)
{
    setObjectName(parentId ? u"subtaskComposer"_s : u"taskComposer"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(parentId ? 30 : 12, 6, 12, 6);
    row->setSpacing(6);
    m_title = new QLineEdit(this);
    m_title->setObjectName(u"composerTitle"_s);
    m_title->setPlaceholderText(parentId ? u"Subtask name"_s : u"Task name"_s);
    // The field is 8 narrower than the title column but never under 120: a column of 300 gives
    // 292, one of 100 gives 120. The watcher below must use the same formula.
    m_title->setFixedWidth(std::max(120, int(controller.nameColumnWidth()) - 8));
    // The title field follows the title column as it is dragged.
    controller.nameColumnWidth.watch(this, [this] {
        m_title->setFixedWidth(std::max(120, int(m_controller.nameColumnWidth()) - 8));
    });
    m_title->setStyleSheet(u"QLineEdit { border: none; background: transparent; font-size: 13px; }"_s);
    // Starts from the title the controller already holds, so a draft kept there reappears when the
    // row is built again. textEdited fires only for user edits, so setting text from code does not
    // write back to the controller.
    m_title->setText(controller.composerTitleController());
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_controller.composerTitleController.set(text);
        refresh();
    });
    connect(m_title, &QLineEdit::returnPressed, this, [this] { save(); });
    row->addWidget(m_title);

    m_assignee = new QToolButton(this);
    m_assignee->setToolTip(u"Assignee"_s);
    m_assignee->setStyleSheet(chipStyle());
    m_assignee->setObjectName(u"composerAssignee"_s);
    connect(m_assignee, &QToolButton::clicked, this, [this] { pickAssignee(); });
    row->addWidget(m_assignee);

    m_due = new QToolButton(this);
    m_due->setToolTip(u"Due date"_s);
    m_due->setStyleSheet(chipStyle());
    m_due->setObjectName(u"composerDue"_s);
    // The coroutine starts here and carries on after the click handler returns; pickDueDate() does
    // its own checks once the dialog ends.
    connect(m_due, &QToolButton::clicked, this, [this] { [[maybe_unused]] auto picking = pickDueDate(); });
    row->addWidget(m_due);

    row->addWidget(optionChip(u"Priority"_s, u"priority"_s));
    row->addWidget(optionChip(u"Status"_s, u"status"_s));
    row->addWidget(optionChip(u"Task type"_s, u"type"_s));
    // A thin upright line parts the chips from Save and Cancel.
    auto *separator = new QWidget(this);
    separator->setObjectName(u"composerSeparator"_s);
    separator->setAttribute(Qt::WA_StyledBackground);
    separator->setStyleSheet(u"#composerSeparator { background: #E2E8F0; }"_s);
    separator->setFixedSize(1, 20);
    row->addSpacing(2);
    row->addWidget(separator);
    row->addSpacing(2);

    m_save = new QPushButton(u"Save"_s, this);
    m_save->setObjectName(u"composerSave"_s);
    m_save->setStyleSheet(u"QPushButton { background: #2196F3; color: white; border: none; border-radius: 6px;"
                          " padding: 0 14px; min-height: 28px; font-weight: 600; }"
                          " QPushButton:disabled { background: #E2E8F0; color: #64748B; }"_s);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    row->addWidget(m_save);
    auto *cancel = new QPushButton(u"Cancel"_s, this);
    cancel->setFlat(true);
    cancel->setStyleSheet(u"QPushButton { color: #677489; border: none; padding: 0 8px; }"_s);
    connect(cancel, &QPushButton::clicked, this, [this] { m_controller.closeTaskComposer(); });
    row->addWidget(cancel);
    row->addStretch();

    // The creating flag changes outside this row's own handlers, so it needs a watcher to update
    // Save. The first refresh() comes last because it touches the chips and m_save, which must all
    // exist by then.
    m_controller.isCreating.watch(this, [this] { refresh(); });
    refresh();
}

QCoro::Task<void> TaskInlineComposer::pickDueDate()
{
    // The date picker titled "Due date": from 1 January of last year to 1
    // January five years on, opening on the form's due date or today.
    const QPointer<TaskInlineComposer> self(this);
    // Either the row or the controller may be destroyed while the dialog is awaited, so both are
    // tracked and checked before use. An invalid result leaves the due date as it was.
    const QPointer<TaskController> ctrl(&m_controller);
    const QDate today = QDate::currentDate();
    const auto due = m_controller.selectedDueDate();
    auto *dialog = new DatePickerDialog(QDate(today.year() - 1, 1, 1), due ? due->date() : today,
                                        QDate(today.year() + 5, 1, 1));
    dialog->setTitle(u"Due date"_s);
    auto picking = presentDialog(this, dialog);
    const QVariant picked = co_await picking;
    if (!self || !ctrl || !picked.isValid())
        co_return;
    // Only a day is picked, so it is stored as local midnight, replacing any time of day the
    // earlier value had.
    ctrl->selectedDueDate.set(QDateTime(picked.toDate(), QTime(0, 0)));
    refresh();
}

void TaskInlineComposer::focusTitle()
{
    m_title->setFocus(Qt::OtherFocusReason);
}

// Opens the searchable user list under the assignee chip; a click while it is already showing does
// nothing. Labels are built in the same order as the users, which is what lets the picked index
// find its user.
void TaskInlineComposer::pickAssignee()
{
    if (m_assigneePopup && m_assigneePopup->isVisible())
        return;
    const QList<QJsonObject> users = m_controller.assignableUsers();
    QStringList labels;
    for (const QJsonObject &user : users)
        labels << task_board::assigneeLabel(user);
    auto *panel = new DropdownPanel(labels, -1, u"Search…"_s, 320);
    panel->setObjectName(u"composerAssigneePopup"_s);
    panel->setFixedWidth(300);
    // The users are captured by value, so the index still fits the labels shown even if the
    // controller's list changes while the popup is open. An index out of range closes the popup
    // and keeps the current assignee.
    connect(panel, &DropdownPanel::picked, this, [this, users](int index) {
        if (m_assigneePopup)
            m_assigneePopup->dismiss();
        if (index < 0 || index >= users.size())
            return;
        m_controller.selectAssignee(users.at(index));
        refresh();
    });
    m_assigneePopup = AnchoredPopup::open(m_assignee, panel, AnchoredPopup::Direction::Down, 4, false);
}

DropdownPanel *TaskInlineComposer::assigneePopup() const
{
    return m_assigneePopup && m_assigneePopup->isVisible() ? qobject_cast<DropdownPanel *>(m_assigneePopup->panel()) : nullptr;
}

// Makes a chip whose "field" property tells refresh() which controller value it stands for. Any
// field other than "priority" or "status" is treated as the task type, both here and in refresh(),
// so a new kind of chip needs a branch in each of these choices.
QToolButton *TaskInlineComposer::optionChip(const QString &name, const QString &field)
{
    auto *chip = new QToolButton(this);
    chip->setToolTip(name);
    chip->setProperty("field", field);
    chip->setStyleSheet(chipStyle());
    chip->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(chip);
    // Filled on each opening, so options that arrive after the row was built still appear.
    // Clearing first keeps a second opening from listing them twice.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, field] {
        menu->clear();
        const auto &options = field == u"priority" ? m_controller.taskPriorityOptions()
                              : field == u"status" ? m_controller.taskStatusOptions()
                                                   : m_controller.taskTypeOptions();
        // Each entry copies its option's value, since the list behind the reference may have
        // changed by the time the entry is chosen.
        for (const DropdownOptionModel &option : options)
            platform::addMenuEntry(menu, option.label, this, [this, field, value = option.value] {
                (field == u"priority" ? m_controller.selectedPriority
                 : field == u"status" ? m_controller.selectedStatus
                                      : m_controller.selectedTaskType)
                    .set(value);
                // Records that the user made this choice, once per field; without it the chip
                // would stay a bare icon after the pick.
                if (!m_picked.contains(field))
                    m_picked.append(field);
                refresh();
            });
    });
    chip->setMenu(menu);
    m_optionChips.append(chip);
    return chip;
}

// Redraws the chips and the Save button from the controller's present values. It writes nothing
// back to the controller, so it can be called after any change, and it runs on every keystroke in
// the title.
void TaskInlineComposer::refresh()
{
    // A chip is its icon alone until it has a text to show beside it.
    auto show = [](QToolButton *chip, const QString &icon, const QString &text) {
        // Skipped when the icon is unchanged, which spares resetting it on every keystroke.
        if (app_icon::iconNameOf(chip) != icon)
            app_icon::setIcon(chip, icon, 14, QColor(0x67, 0x74, 0x89));
        chip->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        chip->setFixedHeight(kChipHeight);
        if (text.isEmpty()) {
            chip->setFixedWidth(32);
            chip->setText(QString());
            return;
        }
        // Icon, its gap and the padding take 14 + 4 + 16 (and the border).
        const int room = kChipMostWidth - 14 - 4 - 16 - 2;
        // The room left for text is 110 - 14 - 4 - 16 - 2 = 74. The text is cut before
        // mnemonicSafe() so that the measured width is that of the plain text, not of any
        // characters added to keep an ampersand literal.
        const QString shown = chip->fontMetrics().elidedText(text, Qt::ElideRight, room);
        chip->setText(platform::mnemonicSafe(shown));
        // sizeHint() depends on the text and button style, so both are set first. Short texts give
        // a narrower chip, and 110 is the cap.
        chip->setFixedWidth(std::min(kChipMostWidth, chip->sizeHint().width()));
    };
    const auto name = m_controller.assigneeDisplayName();
    show(m_assignee, u"person"_s, name && !name->isEmpty() ? *name : QString());
    const auto due = m_controller.selectedDueDate();
    show(m_due, u"calender"_s, due ? due->toString(u"MMM d"_s) : QString());
    for (QToolButton *chip : std::as_const(m_optionChips)) {
        const QString field = chip->property("field").toString();
        const QString value = field == u"priority" ? m_controller.selectedPriority()
                              : field == u"status" ? m_controller.selectedStatus()
                                                   : m_controller.selectedTaskType();
        const auto &options = field == u"priority" ? m_controller.taskPriorityOptions()
                              : field == u"status" ? m_controller.taskStatusOptions()
                                                   : m_controller.taskTypeOptions();
        const QString icon = field == u"priority" ? u"flag"_s : field == u"status" ? u"check_mark"_s : u"circle"_s;
        // The controller may already hold a value for a field the user has not touched; the chip
        // then stays an icon, so a preset does not look like a choice.
        if (!m_picked.contains(field)) {
            show(chip, icon, QString());
            continue;
        }
        const DropdownOptionModel *option = task_board::findOption(options, value);
        // When the options hold no match for the value, for instance because the list has changed,
        // the raw value is shown instead of a label.
        show(chip, icon, option ? option->label : value);
    }
    setButtonBusy(m_save, m_controller.isCreating(), u"Save"_s);
    // A title of spaces alone counts as empty. This comes after setButtonBusy() so that the title
    // rule has the last word on whether Save is enabled.
    m_save->setEnabled(!m_controller.composerTitleController().trimmed().isEmpty() && !m_controller.isCreating());
}

// Return in the title field gets here even while the Save button is disabled, so the button's
// conditions are tested again. The creating check keeps a second Return from starting another save
// during the first. The task is not awaited; progress comes back through the watched creating
// flag.
void TaskInlineComposer::save()
{
    if (m_controller.composerTitleController().trimmed().isEmpty() || m_controller.isCreating())
        return;
    [[maybe_unused]] auto saving = m_controller.saveInlineTaskOnly(m_parentId);
}
