#pragma once
// "/registration": the sign-up's first step. E-mail address and phone
// number (required on the desktop, optional on small screens), the legal
// links, and "Continue", which asks the backend to e-mail a code.

#include "app/auth/layout/responsive_auth_page.h"

#include <QPointer>
#include <QString>

#include <optional>

class AppForm;
class CustomTextButton;
class DialCodeBox;
class QLabel;
class RegistrationController;

class RegistrationForm : public QWidget
{
    Q_OBJECT

public:
    RegistrationForm(bool desktop, RegistrationController *controller, QWidget *parent = nullptr);

    bool isDesktop() const { return m_desktop; }
    // AuthTextField on the desktop, AppTextField on small screens.
    QWidget *emailField() const { return m_email; }
    QWidget *phoneField() const { return m_phone; }
    QWidget *continueButton() const { return m_continue; }
    QLabel *legalLine() const { return m_legal; }
    CustomTextButton *logInLink() const { return m_logIn; }
    // The desktop's dial-code box, or the small screen's picker box.
    DialCodeBox *dialCodeBox() const { return m_dialBox; }

    // Validates both fields; asks for the code when they pass.
    void submit();
    // What the legal links do: the in-app web page at the privacy policy.
    static void openLegalPage(const QString &title);

private:
    QWidget *buildDesktop();
    QWidget *buildSmall();
    QLabel *buildLegalLine(qreal pixelSize, QWidget *parent);
    QWidget *buildLogInLine(qreal pixelSize, QWidget *parent);
    void refreshDesktopDialCode();

    bool m_desktop;
    QPointer<RegistrationController> m_controller;
    AppForm *m_form;
    QWidget *m_email = nullptr;
    QWidget *m_phone = nullptr;
    QWidget *m_continue = nullptr;
    QLabel *m_legal = nullptr;
    CustomTextButton *m_logIn = nullptr;
    DialCodeBox *m_dialBox = nullptr;
};

class RegistrationScreen : public ResponsiveAuthPage
{
    Q_OBJECT

public:
    explicit RegistrationScreen(QWidget *parent = nullptr);
    RegistrationForm *form();

private:
    QPointer<RegistrationController> m_controller;
};

// The phone rules of the two layouts.
std::optional<QString> desktopRegistrationPhoneRule(const QString &value);
std::optional<QString> smallRegistrationPhoneRule(const QString &value);
