/*
 * Shows the password pair in a desktop or a small form, both bound to one NewPasswordController,
 * so a form built later starts with the text already typed.
 */
#include "app/auth/password_reset/new_password_screen.h"

#include "app/auth/password_reset/new_password_controller.h"
#include "app/auth/password_reset/password_form.h"
#include "platform/locator/locator.h"

// The builders read m_controller, which is initialised after the base class, so the base
// constructor must not run them. A controller created here has an empty e-mail and code.
NewPasswordScreen::NewPasswordScreen(QWidget *parent)
    : ResponsiveAuthPage([this] { return buildForm(true); }, [this] { return buildForm(false); }, parent)
    , m_controller(&platform::Locator::instance().findOrPut<NewPasswordController>(
          [] { return std::make_unique<NewPasswordController>(); }))
{}

PasswordForm *NewPasswordScreen::form()
{
    return qobject_cast<PasswordForm *>(currentForm());
}

PasswordForm *NewPasswordScreen::buildForm(bool desktop)
{
    // The spec holds raw pointers into the controller, which must therefore outlive the form.
    PasswordForm::Spec spec = passwordSpecFor(m_controller.data());
    spec.frame = PasswordForm::Frame::Auth;
    spec.title = QStringLiteral("Create A New Password");
    spec.subtitle = QStringLiteral("Your password should be unique don\u2019t reuse old ones.");
    spec.buttonText = QStringLiteral("Reset Password");
    spec.desktopBackText = QStringLiteral("Back to Login");
    return new PasswordForm(desktop, std::move(spec));
}
