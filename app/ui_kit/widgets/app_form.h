#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

// When a field checks its value by itself.
enum class AutovalidateMode {
    Disabled,          // only when its form (or the caller) asks
    Always,            // on every change
    OnUserInteraction, // on every change once the user has edited it
};

// A check of a field's text: the error text, or none when it passes.
using FieldValidator = std::function<std::optional<QString>(const QString &)>;

// What a form needs of each of its fields.
class FormFieldHandle
{
public:
    virtual ~FormFieldHandle() = default;
    // Runs the field's check, shows its outcome and answers whether it passed.
    virtual bool validate() = 0;
    // Clears a shown error.
    virtual void resetValidation() = 0;
    // Called by the form with its own mode.
    virtual void setFormAutovalidateMode(AutovalidateMode mode) = 0;
};

// A group of fields validated together. The main button calls validate():
// every field checks and shows its outcome, and the action runs only when
// all passed. With OnUserInteraction (the forms' convention) each field
// checks itself on every change once the user has begun to edit it.
class AppForm : public QObject
{
    Q_OBJECT
public:
    explicit AppForm(QObject *parent = nullptr, AutovalidateMode mode = AutovalidateMode::OnUserInteraction);

    // The form keeps no ownership; a field that goes away leaves the form.
    template <typename Field>
    void addField(Field *field)
    {
        addHandle(field, field);
    }

    bool validate();
    void resetValidation();
    AutovalidateMode autovalidateMode() const { return m_mode; }

private:
    void addHandle(QWidget *widget, FormFieldHandle *handle);

    struct Entry
    {
        QPointer<QWidget> widget;
        FormFieldHandle *handle = nullptr;
    };
    QList<Entry> m_fields;
    AutovalidateMode m_mode;
};
