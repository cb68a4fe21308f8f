/*
 * Makes the parts a small form is put together from. boundText links a field to an observable and
 * enters it into the form, while the layout helpers place captions, fields and cards in columns.
 * SaveAction keeps a button and a spinner in one row and shows one of them at a time. The
 * observable given to boundText is captured by reference and has to outlive the field.
 */
#include "app/ui_kit/forms/small_form_parts.h"

#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace widget_style;

AppTextField *small_form::boundText(const QString &name, const QString &hint, platform::Rx<QString> &value,
                                    AppTextField::KeyboardType keyboard, FieldValidator validator, AppForm *form,
                                    QWidget *parent)
{
    auto *field = new AppTextField(hint, parent);
    field->setObjectName(name);
    field->setDecoration(InputDecorations::textFieldDecoration(hint));
    field->setRadius(8);
    field->setKeyboardType(keyboard);
    field->setText(value());
    // An empty validator is not passed on, so the field keeps whatever check it has.
    if (validator)
        field->setValidator(std::move(validator));
    QObject::connect(field, &AppTextField::textEdited, field, [&value](const QString &text) { value.set(text); });
    value.watch(field, [field](const QString &text) {
        // Stops the echo: a typed text comes back equal, and the field is not rewritten under the
        // user.
        if (field->text() != text)
            field->setText(text);
    });
    form->addField(field);
    return field;
}

// The message is copied into the check, which outlives this call. The text is trimmed for the
// test, so "  " fails like an empty one.
FieldValidator small_form::required(QString message)
{
    return [message](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return message;
        return std::nullopt;
    };
}

QLabel *small_form::caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(uiFont(scaledSp(14), 500));
    label->setStyleSheet(u"color:#2A2A2A;"_s);
    return label;
}

void small_form::addLabelled(QVBoxLayout *column, const QString &label, QWidget *field, QWidget *parent)
{
    column->addWidget(caption(label, parent));
    column->addWidget(field);
    column->addSpacing(qRound(scaledH(8)));
}

QVBoxLayout *small_form::cardColumn(QWidget *content)
{
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(12);
    return column;
}

small_form::SaveAction::SaveAction(std::function<void()> onSave, QWidget *parent, int weight) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 8, 0);
    auto *save = new QPushButton(u"Save"_s, this);
    save->setObjectName(u"save"_s);
    save->setFlat(true);
    save->setCursor(Qt::PointingHandCursor);
    save->setFont(uiFont(scaledSp(16), weight));
    // The grey applies when button() is disabled from outside; setBusy swaps the widgets and
    // leaves the enabled state alone.
    save->setStyleSheet(u"QPushButton{color:#2196F3;border:none;padding:4px 8px;}"
                        "QPushButton:disabled{color:#94A3B8;}"_s);
    connect(save, &QPushButton::clicked, this, [onSave = std::move(onSave)] {
        if (onSave)
            onSave();
    });
    m_save = save;
    m_spinner = new AppBarLoadingIndicator(this);
    row->addWidget(m_save);
    row->addWidget(m_spinner);
    // Needs both widgets to exist, and hides the spinner for the start.
    setBusy(false);
}

void small_form::SaveAction::setBusy(bool busy)
{
    m_save->setVisible(!busy);
    m_spinner->setVisible(busy);
}

bool small_form::SaveAction::isBusy() const
{
    // Asks whether the spinner would show if this widget did, so the answer also holds while the
    // page is hidden; isVisible() would then be false.
    return m_spinner->isVisibleTo(const_cast<SaveAction *>(this));
}
