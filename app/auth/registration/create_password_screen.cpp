/*
 * Fills a PasswordForm spec from the shared RegistrationController, then sets the sign-up's own
 * frame and texts on it.
 */
#include "app/auth/registration/create_password_screen.h"

#include "app/auth/password_reset/password_form.h"
#include "app/auth/registration/registration_controller.h"
#include "platform/locator/locator.h"

// The base is constructed before m_controller, so the builders capture `this` and must not run
// until that member is set.
CreatePasswordScreen::CreatePasswordScreen(QWidget *parent)
    : ResponsiveAuthPage([this] { return buildForm(true); }, [this] { return buildForm(false); }, parent)
    , m_controller(&platform::Locator::instance().findOrPut<RegistrationController>(
          [] { return std::make_unique<RegistrationController>(); }))
{}

// Null when there is no current form or it is not a PasswordForm.
PasswordForm *CreatePasswordScreen::form()
{
    return qobject_cast<PasswordForm *>(currentForm());
}

PasswordForm *CreatePasswordScreen::buildForm(bool desktop)
{
    PasswordForm::Spec spec = passwordSpecFor(m_controller.data());
    spec.frame = PasswordForm::Frame::Registration;
    spec.title = QStringLiteral("Create a new password");
    spec.subtitle = QStringLiteral("Create a strong password to keep your account safe.");
    spec.buttonText = QStringLiteral("Next");
    spec.desktopBackText = QStringLiteral("Back");
    spec.smallFieldsOwnVisibility = true;
    return new PasswordForm(desktop, std::move(spec));
}
