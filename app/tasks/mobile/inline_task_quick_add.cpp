/*
 * Builds a one-row task composer whose state lives in a shared TaskController: the title, the flag
 * that shows the confirm and close buttons, and the values taken from the pickers. Typing writes
 * the title and the flag to the controller, and watchers carry changes from there back to the row.
 * Each button starts a coroutine or resets the row. The coroutines hold guarded pointers across
 * their waits, since the row or the controller may be destroyed meanwhile.
 */
#include "app/tasks/mobile/inline_task_quick_add.h"

#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/tasks/mobile/add_task_screen.h"
#include "app/tasks/task_controller.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/widgets/date_picker_fields.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/small_views.h"

#include "platform/clock/clock.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

const QColor kIconGrey = QColor::fromRgba(0xFF677489);
const QColor kConfirmBlue = QColor::fromRgba(0xFF2196F3);

// An 18-pixel icon in a small ink area that runs the button's action.
QToolButton *inlineIcon(const QString &icon, const QColor &colour, const QString &name, const QString &tip, QWidget *parent)
{
    // The parent owns the button. The 14px radius is half of the fixed 28px side, so the hover
    // patch is a full circle.
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(28, 28);
    app_icon::setIcon(button, icon, 18, colour);
    button->setStyleSheet(u"QToolButton{border:none;border-radius:14px;background:transparent;}"
                          "QToolButton:hover{background:#F1F5F9;}"_s);
    return button;
}

} // namespace

InlineTaskQuickAdd::InlineTaskQuickAdd(TaskController &controller, QWidget *parent)
    : QWidget(parent), m_ctrl(&controller)
{
    setObjectName(u"inlineTaskQuickAdd"_s);
    // A QWidget subclass paints a style sheet background only with this attribute set. The id
    // selector below keeps the border off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#inlineTaskQuickAdd{background:white;border:1px solid #E5E7EB;border-radius:8px;}"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 6, 4);
    row->setSpacing(2);
    m_title = new QLineEdit(this);
    m_title->setObjectName(u"quickAddTitle"_s);
    m_title->setPlaceholderText(u"Task name"_s);
    m_title->setFrame(false);
    m_title->setStyleSheet(u"QLineEdit{border:none;background:transparent;font-size:14px;padding:6px 0;}"_s);
    m_title->setText(controller.composerTitleController());
    // textEdited fires for user input only, so the setText calls in this class never come back
    // through here. "ab" hides the two buttons; "abc" or three spaces shows them.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!m_ctrl)
            return;
        m_ctrl->composerTitleController.set(text);
        // Counted as typed, blanks included.
        if (text.size() < 3)
            m_ctrl->setInlineTaskAddRowFalse();
        else
            m_ctrl->setInlineTaskAddRowTrue();
    });
    // The comparison skips the echo of the user's own typing, where setText would move the cursor
    // to the end.
    controller.composerTitleController.watch(this, [this] {
        if (m_ctrl && m_title->text() != m_ctrl->composerTitleController())
            m_title->setText(m_ctrl->composerTitleController());
    });
    row->addWidget(m_title, 1);

    m_assignee = inlineIcon(u"person"_s, kIconGrey, u"quickAddAssignee"_s, u"Assignee"_s, this);
    m_due = inlineIcon(u"calender"_s, kIconGrey, u"quickAddDueDate"_s, u"Due date"_s, this);
    m_priority = inlineIcon(u"flag"_s, kIconGrey, u"quickAddPriority"_s, u"Priority"_s, this);
    m_type = inlineIcon(u"circle"_s, kIconGrey, u"quickAddType"_s, u"Task type"_s, this);
    m_confirm = inlineIcon(u"check_mark"_s, kConfirmBlue, u"quickAddConfirm"_s, u"Add task"_s, this);
    m_close = inlineIcon(u"close"_s, kIconGrey, u"quickAddClose"_s, u"Close"_s, this);
    for (QToolButton *button : {m_assignee, m_due, m_priority, m_type, m_confirm, m_close})
        row->addWidget(button);
    // A QCoro task starts at once and runs on after its handle is dropped, so the click handlers
    // need not keep it.
    connect(m_assignee, &QToolButton::clicked, this, [this] { [[maybe_unused]] auto picking = pickAssignee(); });
    connect(m_due, &QToolButton::clicked, this, [this] { [[maybe_unused]] auto picking = pickDueDate(); });
    connect(m_priority, &QToolButton::clicked, this, [this] { [[maybe_unused]] auto picking = pickPriority(); });
    connect(m_type, &QToolButton::clicked, this, [this] { [[maybe_unused]] auto picking = pickType(); });
    connect(m_confirm, &QToolButton::clicked, this, [this] { [[maybe_unused]] auto saving = save(); });
    connect(m_close, &QToolButton::clicked, this, [this] { close(); });
    controller.isInlineTaskAddRow.watch(this, [this] { showActions(); });
    // Brings the buttons in line with the flag's present value, before it next changes.
    showActions();
}

void InlineTaskQuickAdd::showActions()
{
    const bool shown = m_ctrl && m_ctrl->isInlineTaskAddRow();
    m_confirm->setVisible(shown);
    m_close->setVisible(shown);
}

QCoro::Task<void> InlineTaskQuickAdd::save()
{
    // The page, and the controller with the route that registered it, may
    // be gone when the save answers.
    const QPointer<InlineTaskQuickAdd> self(this);
    // A local copy, because m_ctrl itself is out of reach once the row is destroyed.
    const QPointer<TaskController> ctrl = m_ctrl;
    if (!ctrl)
        co_return;
    auto saving = ctrl->saveInlineTaskOnly();
    co_await saving;
    if (!ctrl)
        co_return;
    // Runs whatever the outcome of the save; the field then shows the title the controller holds
    // by now.
    ctrl->setInlineTaskAddRowFalse();
    if (self)
        m_title->setText(ctrl->composerTitleController());
}

// Hides QWidget::close() and leaves the widget open. Clearing the field emits no textEdited, so
// the controller's title and flag are reset by hand.
void InlineTaskQuickAdd::close()
{
    m_title->clear();
    if (!m_ctrl)
        return;
    m_ctrl->composerTitleController.set(QString());
    m_ctrl->setInlineTaskAddRowFalse();
}

QCoro::Task<void> InlineTaskQuickAdd::pickAssignee()
{
    // With true, a sheet closed while no assignee is set falls back to the signed-in user.
    auto picking = pickTaskAssignee(this, m_ctrl.data(), true);
    co_await picking;
}

QCoro::Task<void> InlineTaskQuickAdd::pickDueDate()
{
    if (!m_ctrl)
        co_return;
    const QPointer<InlineTaskQuickAdd> self(this);
    const QPointer<TaskController> ctrl = m_ctrl;
    const QDateTime now = platform::Clock::currentDateTime();
    AppDatePickerField::Settings settings;
    settings.firstDate = now;
    // The cast makes the whole product 64-bit; in a 32-bit int it would overflow from 24856 days
    // on.
    settings.lastDate = now.addSecs(qint64(kDueDaysAhead) * 24 * 3600);
    settings.initialDate = ctrl->selectedDueDate().value_or(now);
    const AppDatePickerField::Window window = AppDatePickerField::pickerWindow(settings, now);
    auto picking = PlatformPickers::pickDate(this, window.first.date(), window.initial.date(), window.last.date());
    const std::optional<QDate> day = co_await picking;
    if (!self || !ctrl || !day)
        co_return;
    // Stored as local midnight, so picking today gives a time that has usually passed. A dismissed
    // picker leaves the old date.
    ctrl->selectedDueDate.set(QDateTime(*day, QTime(0, 0)));
}

QCoro::Task<void> InlineTaskQuickAdd::pickPriority()
{
    auto picking = pickFixed(kPriorities, u"Select Priority"_s, &TaskController::selectedPriority);
    co_await picking;
}

QCoro::Task<void> InlineTaskQuickAdd::pickType()
{
    auto picking = pickFixed(kTaskTypes, u"Select task type"_s, &TaskController::selectedTaskType);
    co_await picking;
}

// The member pointer names the controller field to fill. Values and title are taken by value
// because the callers' temporaries end while this coroutine is still suspended.
QCoro::Task<void> InlineTaskQuickAdd::pickFixed(QStringList values, QString title, platform::RxString TaskController::*field)
{
    const QPointer<InlineTaskQuickAdd> self(this);
    // Changes only the label shown; the raw entry is what gets stored.
    auto labelOf = [](const QString &value) { return StringCasing(value); };
    auto picking = CustomBottomSheet::showSingle<QString>(this, labelOf, values, title);
    const std::optional<QString> picked = co_await picking;
    // self is tested first, as reading m_ctrl needs a living row.
    if (self && m_ctrl && picked)
        ((*m_ctrl).*field).set(*picked);
}
