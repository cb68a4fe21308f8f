#pragma once
// "/otp-forgot-password": the reset path's code step. It works on the
// OtpVerificationController its route registered; without one it registers
// its own for the "email" argument and removes it when it goes away.

#include "app/auth/layout/responsive_auth_page.h"

#include <QPointer>
#include <QVariantMap>

class CodeEntryForm;
class OtpVerificationController;

class OtpForgotPasswordScreen : public ResponsiveAuthPage
{
    Q_OBJECT

public:
    explicit OtpForgotPasswordScreen(const QVariantMap &args = {}, QWidget *parent = nullptr);
    ~OtpForgotPasswordScreen() override;

    OtpVerificationController *controller() const { return m_controller; }
    CodeEntryForm *form();

private:
    CodeEntryForm *buildForm(bool desktop);

    QPointer<OtpVerificationController> m_controller;
    bool m_ownsController = false;
};
