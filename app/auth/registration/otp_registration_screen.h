#pragma once
// "/otp-registration": the code e-mailed by the sign-up's first step. The
// entered code lives in this screen; the e-mail, the verification token and
// the busy flag come from the wizard's RegistrationController.

#include "app/auth/layout/responsive_auth_page.h"

#include <QPointer>
#include <QString>

class CodeEntryForm;
class RegistrationController;

class OtpRegistrationScreen : public ResponsiveAuthPage
{
    Q_OBJECT

public:
    explicit OtpRegistrationScreen(QWidget *parent = nullptr);

    QString enteredCode() const { return m_code; }
    CodeEntryForm *form();

private:
    CodeEntryForm *buildForm(bool desktop);

    QPointer<RegistrationController> m_controller;
    QString m_code;
};
