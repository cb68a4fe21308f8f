#pragma once
// "/create-password": the sign-up's password step. Nothing is sent here;
// the password stays in the RegistrationController for the sign-up.

#include "app/auth/layout/responsive_auth_page.h"

#include <QPointer>

class PasswordForm;
class RegistrationController;

class CreatePasswordScreen : public ResponsiveAuthPage
{
    Q_OBJECT

public:
    explicit CreatePasswordScreen(QWidget *parent = nullptr);
    PasswordForm *form();

private:
    PasswordForm *buildForm(bool desktop);

    QPointer<RegistrationController> m_controller;
};
