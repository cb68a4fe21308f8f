#include "app/auth/registration/create_password_screen.h"

#include "app/auth/password_reset/password_form.h"
#include "app/auth/registration/registration_controller.h"
#include "platform/locator/locator.h"

CreatePasswordScreen::CreatePasswordScreen(QWidget *parent)
    : ResponsiveAuthPage([this] { return buildForm(true); }, [this] { return buildForm(false); }, parent)
    , m_controller(&platform::Locator::instance().findOrPut<RegistrationController>(
          [] { return std::make_unique<RegistrationController>(); }))
{}

PasswordForm *CreatePasswordScreen::form()
{
    return qobject_cast<PasswordForm *>(currentForm());
}

PasswordForm *CreatePasswordScreen::buildForm(bool desktop)
{
    RegistrationController *controller = m_controller;
    PasswordForm::Spec spec;
    spec.frame = PasswordForm::Frame::Registration;
    spec.title = QStringLiteral("Create a new password");
    spec.subtitle = QStringLiteral("Create a strong password to keep your account safe.");
    spec.buttonText = QStringLiteral("Next");
    spec.desktopBackText = QStringLiteral("Back");
    spec.password = &controller->passwordController;
    spec.confirmation = &controller->confirmPasswordController;
    spec.passwordVisible = &controller->isPasswordVisible;
    spec.confirmationVisible = &controller->isConfirmPasswordVisible;
    spec.togglePassword = [controller] { controller->togglePasswordVisibility(); };
    spec.toggleConfirmation = [controller] { controller->toggleConfirmPasswordVisibility(); };
    spec.smallFieldsOwnVisibility = true;
    spec.passwordRule = [controller](const QString &value) { return controller->validatePassword(value); };
    spec.confirmationRule = [controller](const QString &value) { return controller->validateConfirmPassword(value); };
    spec.busy = &controller->isLoading;
    spec.onSubmit = [controller] { controller->updatePassword(); };
    return new PasswordForm(desktop, std::move(spec));
}
