#pragma once
// The form parts of the desktop edit drawers: captions, section titles, the
// text field, the picker field and the date field. The forms place them in a
// column under the EditDrawerHeader; their values live in the forms.

#include "app/ui_kit/widgets/app_form.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"

#include <QDate>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <optional>

class DrawerInputFrame;
class QLineEdit;
class QPlainTextEdit;

// A field's caption in grey, followed by a red " *" when required.
class DrawerFieldLabel : public QLabel
{
    Q_OBJECT
public:
    explicit DrawerFieldLabel(const QString &text, bool required = false, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    bool isRequired() const { return m_required; }

private:
    QString m_caption;
    bool m_required;
};

// A bold section title inside a drawer ("Duration").
class DrawerSectionTitle : public QLabel
{
    Q_OBJECT
public:
    explicit DrawerSectionTitle(const QString &title, QWidget *parent = nullptr);
};

// The drawers' text field: an outlined white input with a grey hint and the
// check's message in red under it. The check runs when the form validates,
// and also on every edit when the form's mode says so (the drawer forms use
// AutovalidateMode::Disabled: a shown message stays until the next save).
// One line is at least 44 high; more lines make it as high as that many.
class DrawerTextField : public QWidget, public FormFieldHandle
{
    Q_OBJECT
public:
    using KeyboardType = AppTextField::KeyboardType;

    explicit DrawerTextField(const QString &hint, KeyboardType keyboard = KeyboardType::Text,
                             FieldValidator validator = {}, int lines = 1, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    QString hint() const;
    void setValidator(FieldValidator validator) { m_validator = std::move(validator); }

    // The error line shown now (empty when none).
    QString shownError() const;
    bool hasError() const { return !shownError().isEmpty(); }
    QWidget *editor() const;
    DrawerInputFrame *frame() const { return m_frame; }

    bool validate() override;
    void resetValidation() override;
    void setFormAutovalidateMode(AutovalidateMode mode) override { m_mode = mode; }

signals:
    void textChanged(const QString &text);
    // Each change the user made (a keystroke, a paste), never setText.
    void textEdited(const QString &text);

private:
    void showError(const std::optional<QString> &error);
    void onEdited();

    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_multi = nullptr;
    DrawerInputFrame *m_frame = nullptr;
    QLabel *m_error = nullptr;
    FieldValidator m_validator;
    AutovalidateMode m_mode = AutovalidateMode::Disabled;
    bool m_edited = false;
    bool m_settingText = false; // inside setText: no edit of the user's
};

// The drawers' picker: a searchable dropdown (search hint "Search", 44
// high, not marked as an error until the form says so) over options shown
// by their text form.
// A pick calls onChanged and becomes the shown value.
template <typename T>
class DrawerPickerField : public SearchableDropdownField<T>
{
public:
    DrawerPickerField(const std::optional<T> &value, const QString &hint, const QList<T> &options,
                      std::function<void(const T &)> onChanged, bool enabled = true, QWidget *parent = nullptr)
        : SearchableDropdownField<T>(parent)
    {
        this->setHint(hint);
        this->setSearchHint(QStringLiteral("Search"));
        this->setBoxHeight(44);
        this->setError(false);
        this->setInteractive(enabled);
        this->setItems(options);
        this->setValue(value);
        this->setOnChanged([this, onChanged = std::move(onChanged)](const T &option) {
            this->setValue(option);
            if (onChanged)
                onChanged(option);
        });
    }
};

// The drawers' date field: a 44-high box with the form's text (or the
// placeholder in grey when the text is blank) and a calendar icon. A click
// opens the date picker limited to first … last at the initial date; a chosen
// day goes to onPicked, a cancelled picker changes nothing. The form formats
// the day into the new display text. A form marks it as an error (a red
// outline) when a required day is missing.
class DrawerDateField : public QWidget
{
    Q_OBJECT
public:
    DrawerDateField(const QString &displayText, const QString &placeholder, QDate initialDate, QDate firstDate,
                    QDate lastDate, std::function<void(QDate)> onPicked, QWidget *parent = nullptr);

    void setDisplayText(const QString &text);
    void setInitialDate(QDate date);
    // The first day the picker offers (a range's end starts at its start).
    void setFirstDate(QDate date);
    QDate firstDate() const { return m_first; }
    void setError(bool error);
    bool hasError() const { return m_error; }
    // What the box shows now, and whether that is the placeholder.
    QString shownText() const;
    bool showsPlaceholder() const { return m_display.trimmed().isEmpty(); }

    // The click's action: opens the picker.
    void pick();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_display;
    QString m_placeholder;
    QDate m_initial;
    QDate m_first;
    QDate m_last;
    std::function<void(QDate)> m_onPicked;
    bool m_picking = false;
    bool m_error = false;
};
