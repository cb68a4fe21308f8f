/*
 * Builds a picker over a changing list of choices, with the helpers that feed and style it. The
 * field keeps no value of its own: refresh() asks its Setup what to show, and open() asks for the
 * choices, awaits the sheet and hands the picked value to onPick. A pick does not redraw the field
 * here, so the owner has to follow it with refresh().
 */
#include "app/tasks/mobile/task_choice_field.h"

#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/app_text_style.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <algorithm>

QList<TaskChoice> taskOptionChoices(const QList<DropdownOptionModel> &options)
{
    QList<TaskChoice> choices;
    for (const DropdownOptionModel &option : options) {
        // The first option with a value wins and an empty label falls back to the value: (a, A),
        // (a, B), (b, empty) gives a as A and b as b.
        const bool listed = std::any_of(choices.begin(), choices.end(),
                                        [&option](const TaskChoice &choice) { return choice.value == option.value; });
        if (!listed)
            choices.append({option.value, option.label.isEmpty() ? option.value : option.label});
    }
    return choices;
}

std::optional<QString> taskChoiceLabel(const QList<TaskChoice> &choices, const QString &value)
{
    for (const TaskChoice &choice : choices)
        if (choice.value == value)
            return choice.label;
    return std::nullopt;
}

void lookLikeTaskField(QWidget *input)
{
    input->setFont(AppTextStyle::text16StyleW400().font);
    const QString type = QString::fromLatin1(input->metaObject()->className());
    input->setStyleSheet(type + QStringLiteral(" { background: white; color: #1B1B1B; border: 1px solid #E2E8F0;"
                                               " padding: 11px 15px; text-align: left; } ") +
                         type + QStringLiteral(":focus { border: 1px solid #2196F3; }"));
}

// The base is initialised before m_setup, so setup.hint is read before setup is moved from.
TaskChoiceField::TaskChoiceField(Setup setup, QWidget *parent)
    : CustomPickerField(std::nullopt, setup.hint, std::nullopt, [this] { open(); }, parent), m_setup(std::move(setup))
{
    refresh();
}

void TaskChoiceField::refresh() { setValue(m_setup.shown ? m_setup.shown() : std::nullopt); }

void TaskChoiceField::open()
{
    [](QPointer<TaskChoiceField> self) -> QCoro::Task<void> {
        const QList<TaskChoice> choices = self->m_setup.choices ? self->m_setup.choices() : QList<TaskChoice>();
        std::function<QString(const TaskChoice &)> labelOf = [](const TaskChoice &choice) { return choice.label; };
        auto picking = CustomBottomSheet::showSingle<TaskChoice>(self, labelOf, choices, self->m_setup.title);
        // The field may be destroyed while the sheet is open, so self is tested again after the
        // wait.
        const std::optional<TaskChoice> picked = co_await picking;
        if (self && picked && self->m_setup.onPick)
            self->m_setup.onPick(picked->value);
    }(this);
}
