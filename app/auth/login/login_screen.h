#pragma once

// The page of "/login": e-mail and password, or a one-time code sent to an
// e-mail address or a phone number; links to password recovery and to
// registration. Above 900 logical pixels of width the desktop form inside
// the auth frame, otherwise the small-screen form; both drive the
// LoginController registered in the locator.

#include "app/auth/layout/responsive_auth_page.h"
#include "app/ui_kit/country_catalogue.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class AppTextField;
class AuthButton;
class AuthTextField;
class CustomTextButton;
class DialCodeBox;
class FormFieldHandle;
class LoginController;
class PrimaryButton;
class QLabel;
class SegmentedSwitch;

enum class LoginMode { emailPassword, otp };
enum class OtpMode { email, phone };

// What both forms share: the mode and channel, the selected country, which
// fields are live, the checks and the submit. The forms build the widgets.
class LoginForm : public QWidget
{
    Q_OBJECT
public:
    LoginMode loginMode() const { return m_mode; }
    OtpMode otpMode() const { return m_channel; }
    const Country &selectedCountry() const { return m_country; }
    void selectCountry(const Country &country);

    SegmentedSwitch *tabBar() const { return m_tabs; }
    SegmentedSwitch *channelSwitch() const { return m_channels; }
    DialCodeBox *countryButton() const { return m_countryButton; }
    CustomTextButton *forgotPasswordLink() const { return m_forgotLink; }
    CustomTextButton *signUpLink() const { return m_signUpLink; }

    // Validates the live fields and, when all pass, signs in or asks for a code.
    void submit();

protected:
    explicit LoginForm(QWidget *parent = nullptr);

    // One text input of either form.
    struct Input
    {
        QWidget *widget = nullptr;
        FormFieldHandle *checks = nullptr;
        std::function<QString()> text;
    };
    struct Parts
    {
        Input email, password, otpEmail, phone;
        QList<QWidget *> passwordRows; // shown in e-mail and password mode
        QList<QWidget *> otpEmailRows; // code mode, e-mail channel
        QList<QWidget *> phoneRows;    // code mode, phone channel
        QList<QWidget *> otpRows;      // code mode, either channel
        SegmentedSwitch *tabs = nullptr;
        SegmentedSwitch *channels = nullptr;
        DialCodeBox *countryButton = nullptr;
        CustomTextButton *forgotLink = nullptr;
        CustomTextButton *signUpLink = nullptr;
    };
    // Wires the parts once the form has built them.
    void attach(const Parts &parts);
    // The rows each mode shows: e-mail and password, the code's e-mail, the
    // code's phone, and the code's channel switch.
    struct ModeRows
    {
        QWidget *password = nullptr;
        QWidget *otpEmail = nullptr;
        QWidget *phone = nullptr;
        QWidget *channel = nullptr;
    };
    // `attach` for a form whose four inputs (e-mail, password, code e-mail,
    // phone) are one field type with text().
    template <class Field>
    void attachForm(Field *email, Field *password, Field *otpEmail, Field *phone, const ModeRows &rows,
                    SegmentedSwitch *tabs, SegmentedSwitch *channels, DialCodeBox *countryButton,
                    CustomTextButton *forgotLink, CustomTextButton *signUpLink)
    {
        auto input = [](Field *field) { return Input{field, field, [field] { return field->text(); }}; };
        attach(Parts{input(email), input(password), input(otpEmail), input(phone), {rows.password}, {rows.otpEmail},
                     {rows.phone}, {rows.channel}, tabs, channels, countryButton, forgotLink, signUpLink});
    }
    // The submit button's label follows the mode.
    virtual void setSubmitLabel(const QString &label) = 0;

    QPointer<LoginController> m_controller;

private:
    void setMode(LoginMode mode);
    void setChannel(OtpMode channel);
    void refreshRows();
    QList<Input> liveInputs() const;

    Parts m_parts;
    SegmentedSwitch *m_tabs = nullptr;
    SegmentedSwitch *m_channels = nullptr;
    DialCodeBox *m_countryButton = nullptr;
    CustomTextButton *m_forgotLink = nullptr;
    CustomTextButton *m_signUpLink = nullptr;
    LoginMode m_mode = LoginMode::emailPassword;
    OtpMode m_channel = OtpMode::email;
    Country m_country;
};

class LoginDesktopScreen : public LoginForm
{
    Q_OBJECT
public:
    explicit LoginDesktopScreen(QWidget *parent = nullptr);

    AuthTextField *emailField() const { return m_email; }
    AuthTextField *passwordField() const { return m_password; }
    AuthTextField *otpEmailField() const { return m_otpEmail; }
    AuthTextField *phoneField() const { return m_phone; }
    AuthButton *submitButton() const { return m_submit; }

protected:
    void setSubmitLabel(const QString &label) override;

private:
    AuthTextField *m_email;
    AuthTextField *m_password;
    AuthTextField *m_otpEmail;
    AuthTextField *m_phone;
    AuthButton *m_submit;
};

class LoginMobileScreen : public LoginForm
{
    Q_OBJECT
public:
    explicit LoginMobileScreen(QWidget *parent = nullptr);

    AppTextField *emailField() const { return m_email; }
    AppTextField *passwordField() const { return m_password; }
    AppTextField *otpEmailField() const { return m_otpEmail; }
    AppTextField *phoneField() const { return m_phone; }
    PrimaryButton *submitButton() const { return m_submit; }

protected:
    void setSubmitLabel(const QString &label) override;

private:
    AppTextField *m_email;
    AppTextField *m_password;
    AppTextField *m_otpEmail;
    AppTextField *m_phone;
    PrimaryButton *m_submit;
};

class LoginScreen : public ResponsiveAuthPage
{
    Q_OBJECT
public:
    explicit LoginScreen(QWidget *parent = nullptr);
};
