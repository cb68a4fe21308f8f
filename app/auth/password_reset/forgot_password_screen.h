#pragma once
// "/forgot-password": the account's e-mail address, sent by
// ForgotPasswordController to receive a reset link.

#include "app/auth/layout/responsive_auth_page.h"

#include <QPointer>

class ForgotPasswordController;

class ForgotPasswordForm : public QWidget
{
    Q_OBJECT

public:
    ForgotPasswordForm(bool desktop, ForgotPasswordController *controller, QWidget *parent = nullptr);

    bool isDesktop() const { return m_desktop; }
    // AuthTextField on the desktop, AppTextField on small screens.
    QWidget *emailField() const { return m_email; }
    QWidget *sendButton() const { return m_button; }
    QWidget *backToLogin() const { return m_back; }

    // Validates the address; sends the request when it passes.
    void submit();

private:
    QWidget *buildDesktop();
    QWidget *buildSmall();

    bool m_desktop;
    QPointer<ForgotPasswordController> m_controller;
    class AppForm *m_form;
    QWidget *m_email = nullptr;
    QWidget *m_button = nullptr;
    QWidget *m_back = nullptr;
};

class ForgotPasswordScreen : public ResponsiveAuthPage
{
    Q_OBJECT

public:
    explicit ForgotPasswordScreen(QWidget *parent = nullptr);
    ForgotPasswordForm *form();

private:
    QPointer<ForgotPasswordController> m_controller;
};
