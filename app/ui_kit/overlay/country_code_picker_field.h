#pragma once
// The phone inputs of the small-screen forms and of the import column
// mapping: a dial-code box that opens the country drawer, in front of a
// digits-only number input. The chosen country lives in two observables of
// the calling form; the fields keep no state of their own.

#include "app/ui_kit/phone_format.h"
#include "app/ui_kit/widgets/app_form.h"
#include "platform/rx/rx.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class AppTextField;
class CountryController;
class DialCodeBox;
struct Country;

// The two observables a phone field writes when the user picks a country:
// the calling code (digits, no "+") and the country's name. They belong to
// the form's controller and must outlive the field.
using OptionalText = platform::Rx<std::optional<QString>>;

// What both fields are: the dial-code box and the number input in a row,
// the two observables of the form and the country controller they fall back
// on. A pick in the country drawer writes both observables (one that is gone
// is not written); the box is redrawn by the field's own refreshBox.
class CountryCodeFieldBase : public QWidget, public FormFieldHandle
{
    Q_OBJECT
public:
    // The standard phone check when empty.
    void setValidator(FieldValidator validator);

    // The national number.
    QString text() const;
    void setText(const QString &text);

    AppTextField *phoneInput() const { return m_input; }
    DialCodeBox *dialCodeBox() const { return m_box; }

    // Opens the country drawer, as a click on the box does.
    void pickCountry();

    bool validate() override;
    void resetValidation() override;
    void setFormAutovalidateMode(AutovalidateMode mode) override;

signals:
    // The user picked a country in the drawer (after both observables were
    // written). A form's own write of the observables (a country picked
    // elsewhere, a detection) does not emit it.
    void countryPicked();

protected:
    CountryCodeFieldBase(OptionalText &dialCode, OptionalText &countryName, CountryController *controller,
                         QWidget *parent);

    // Lays out the box and the input (the box aligned as `boxAlignment`) and
    // follows the country name, the controller's values and, when
    // `dialCodeShows`, the dial code.
    void layOutAndWatch(Qt::Alignment boxAlignment, bool dialCodeShows);
    virtual void refreshBox() = 0;

    OptionalText *m_dialCode;
    OptionalText *m_countryName;
    // Active while the observables live (and the field).
    platform::Subscription m_dialWatch;
    platform::Subscription m_nameWatch;
    QPointer<CountryController> m_controller;
    DialCodeBox *m_box;
    AppTextField *m_input;

private:
    void choose(const Country &country);
};

// Dial-code box (48 high, at least 80 wide) and the number input, its
// outline as high and level with the box. The box
// shows the country named by `countryName` (by the country controller's
// name when that is none): its flag and "+" with its calling code, else
// "+" with the controller's dial code, else "+" (or "+ 91" with
// setShowDefaultCode) in grey. It reads `dialCode` never; a pick writes both.
class CountryCodePickerField : public CountryCodeFieldBase
{
    Q_OBJECT
public:
    CountryCodePickerField(OptionalText &dialCode, OptionalText &countryName, QWidget *parent = nullptr);

    // A stored phone text split into calling code and number.
    static std::optional<PhoneFormat::Split> parsePhoneNumber(const QString &phone)
    {
        return PhoneFormat::parsePhoneNumber(phone);
    }

    void setHint(const QString &hint); // "Enter phone"
    void setShowDefaultCode(bool show);

private:
    void refreshBox() override;

    bool m_showDefaultCode = false;
};

// The country box of the import column mapping, with an optional number
// input behind it. The box shows the flag of the named country (India's when
// the name is no known country), "+" with the code and a down arrow; an empty
// name or code falls back to the registered country controller's.
class CountryCodePickerField2 : public CountryCodeFieldBase
{
    Q_OBJECT
public:
    CountryCodePickerField2(OptionalText &dialCode, OptionalText &countryName, QWidget *parent = nullptr);

    // The outline of the number input in every state, and then none on the
    // box; without one the box has a light outline and the input none.
    void setBorder(const std::optional<QColor> &color);
    void setShowPhoneInput(bool show);

    // A hidden number input passes.
    bool validate() override;

private:
    void refreshBox() override;

    std::optional<QColor> m_border;
};
