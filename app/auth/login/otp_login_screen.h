#pragma once

// The page of "/otp-login": where the code went, the six code cells, "Login",
// and the resend row with its countdown and the way back to change the
// contact. Each visit registers a fresh LoginOtpController (from the route's
// "emailOrPhone" and "loginType") and removes it when the page goes.

#include "app/auth/layout/responsive_auth_page.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class CodeCellInput;
class CustomTextButton;
class LoginOtpController;
class QLabel;

// What both forms share: the code typed so far, the calls and the resend row.
class OtpLoginForm : public QWidget
{
    Q_OBJECT
public:
    CodeCellInput *codeInput() const { return m_code; }
    QWidget *loginButton() const { return m_login; }
    QLabel *maskedContactLabel() const { return m_masked; }
    // "Resend OTP in M:SS" while the countdown runs.
    QLabel *countdownLabel() const { return m_countdown; }
    // "Resend OTP" once it is over.
    CustomTextButton *resendLink() const { return m_resend; }
    CustomTextButton *changeLink() const { return m_change; }
    QLabel *separatorLabel() const { return m_separator; }
    QString currentCode() const { return m_currentCode; }

    // What "Login" does: verifies the code typed so far.
    void login();

protected:
    OtpLoginForm(LoginOtpController *controller, QWidget *parent);

    struct Parts
    {
        CodeCellInput *code = nullptr;
        QWidget *login = nullptr;
        QLabel *masked = nullptr;
        QLabel *countdown = nullptr;
        CustomTextButton *resend = nullptr;
        CustomTextButton *change = nullptr;
        QLabel *separator = nullptr;
    };
    void attach(const Parts &parts);
    // The main button follows the controller's busy flag.
    virtual void setBusy(bool busy) = 0;

    QPointer<LoginOtpController> m_controller;

private:
    void refreshResendRow();

    CodeCellInput *m_code = nullptr;
    QWidget *m_login = nullptr;
    QLabel *m_masked = nullptr;
    QLabel *m_countdown = nullptr;
    CustomTextButton *m_resend = nullptr;
    CustomTextButton *m_change = nullptr;
    QLabel *m_separator = nullptr;
    QString m_currentCode;
};

class OtpLoginDesktopForm : public OtpLoginForm
{
    Q_OBJECT
public:
    explicit OtpLoginDesktopForm(LoginOtpController *controller, QWidget *parent = nullptr);

protected:
    void setBusy(bool busy) override;
};

class OtpLoginMobileForm : public OtpLoginForm
{
    Q_OBJECT
public:
    explicit OtpLoginMobileForm(LoginOtpController *controller, QWidget *parent = nullptr);

protected:
    void setBusy(bool busy) override;
};

class OtpLoginScreen : public ResponsiveAuthPage
{
    Q_OBJECT
public:
    explicit OtpLoginScreen(const QVariantMap &arguments, QWidget *parent = nullptr);
    ~OtpLoginScreen() override;

    LoginOtpController *controller() const { return m_controller; }

private:
    QPointer<LoginOtpController> m_controller;
};
