#pragma once

// A picker field of the small task pages: it shows the label of the chosen
// value (the hint while there is none) and a tap opens the single-choice
// bottom sheet of its title over the choices of that moment; a pick hands
// the value on. An empty list of choices opens no sheet.

#include "app/core/dropdown_option_model.h"
#include "app/lists/sheets/custom_picker_field.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct TaskChoice {
    QString value;
    QString label;
};

// The options' values in list order, each named by the label of the first
// option with that value.
QList<TaskChoice> taskOptionChoices(const QList<DropdownOptionModel> &options);
// The label of `value` among `choices`; none when it is not one of them.
std::optional<QString> taskChoiceLabel(const QList<TaskChoice> &choices, const QString &value);

// Gives a plain text input of the small task pages (a line, a box of lines or
// a field-like button) the look of the picker fields around it: white, a thin
// light outline that turns blue on focus, the same padding and type size.
void lookLikeTaskField(QWidget *input);

class TaskChoiceField : public CustomPickerField
{
    Q_OBJECT
public:
    struct Setup {
        QString hint;
        QString title;
        std::function<QList<TaskChoice>()> choices;
        // What the field shows now (none: the hint).
        std::function<std::optional<QString>()> shown;
        std::function<void(const QString &value)> onPick;
    };

    explicit TaskChoiceField(Setup setup, QWidget *parent = nullptr);

    // Shows `shown()` again (the owner calls it when the value changes).
    void refresh();
    // The sheet's title.
    const QString &title() const { return m_setup.title; }
    // Opens the sheet (what a tap does).
    void open();

private:
    Setup m_setup;
};
