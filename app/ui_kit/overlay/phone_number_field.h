#pragma once
#include "app/ui_kit/country_catalogue.h"
#include "app/ui_kit/widgets/app_form.h"

#include <QWidget>

#include <functional>

class DialCodeBox;
class DrawerInputFrame;
class QLabel;
class QLineEdit;

// The phone input of the desktop forms and edit drawers: a dial-code button
// and a digits-only number input validated as one form field, with its
// error under both. The dial code belongs to the form: the field shows the
// country it starts with, lets the user pick another in the country drawer
// and reports each pick as "+" and the calling code. It validates only when
// its form asks.
class PhoneNumberField : public QWidget, public FormFieldHandle
{
    Q_OBJECT
public:
    // `initialDialCode` with or without "+"; empty or unknown codes show India.
    explicit PhoneNumberField(const QString &initialDialCode, const QString &hint = QString(),
                              QWidget *parent = nullptr);

    // The first catalogue country with the code (every "+" removed, trimmed);
    // India when that is empty or no country has it.
    static const Country &resolve(const QString &dialCode);

    void setOnDialCodeChanged(std::function<void(const QString &)> callback);
    void setValidator(FieldValidator validator);
    void setFieldHeight(int height); // 44
    // The button shows the country's flag before the code (off: the code alone).
    void setShowsFlag(bool shows);

    // The national number: digits once typed into; a text set by the form
    // reads back unchanged until the user edits it.
    QString number() const;
    void setNumber(const QString &number);

    const Country &country() const { return m_country; }
    // Shows `country` on the button without reporting it as a pick (a form
    // whose button follows another of its fields).
    void showCountry(const Country &country);
    // "+" and the calling code shown on the button.
    QString dialCodeText() const;
    QString shownError() const;
    bool hasError() const { return !shownError().isEmpty(); }

    DialCodeBox *dialCodeButton() const { return m_button; }
    QLineEdit *numberInput() const { return m_input; }
    DrawerInputFrame *numberFrame() const { return m_frame; }

    // Opens the country drawer, as a click on the button does.
    void pickCountry();

    bool validate() override;
    void resetValidation() override;
    void setFormAutovalidateMode(AutovalidateMode) override {}

signals:
    void numberChanged(const QString &number);
    // What the user did, never a text or country the form set: a keystroke
    // in the number, a pick in the country drawer.
    void numberEdited(const QString &number);
    void dialCodePicked(const QString &dialCode);

private:
    void showError(const std::optional<QString> &error);
    void refreshButton();

    Country m_country;
    DialCodeBox *m_button;
    QLineEdit *m_input;
    DrawerInputFrame *m_frame;
    QLabel *m_error;
    FieldValidator m_validator;
    std::function<void(const QString &)> m_onDialCodeChanged;
    bool m_showsFlag = false;
};
