#pragma once
// "/new-password": the reset path's last step, driven by the
// NewPasswordController its route registered.

#include "app/auth/layout/responsive_auth_page.h"

#include <QPointer>

class NewPasswordController;
class PasswordForm;

class NewPasswordScreen : public ResponsiveAuthPage
{
    Q_OBJECT

public:
    explicit NewPasswordScreen(QWidget *parent = nullptr);
    PasswordForm *form();

private:
    PasswordForm *buildForm(bool desktop);

    QPointer<NewPasswordController> m_controller;
};
