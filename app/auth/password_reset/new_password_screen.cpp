#include "app/auth/password_reset/new_password_screen.h"

#include "app/auth/password_reset/new_password_controller.h"
#include "app/auth/password_reset/password_form.h"
#include "platform/locator/locator.h"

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
    NewPasswordController *controller = m_controller;
    PasswordForm::Spec spec;
    spec.frame = PasswordForm::Frame::Auth;
    spec.title = QStringLiteral("Create A New Password");
    spec.subtitle = QStringLiteral("Your password should be unique don\u2019t reuse old ones.");
    spec.buttonText = QStringLiteral("Reset Password");
    spec.desktopBackText = QStringLiteral("Back to Login");
    spec.password = &controller->passwordController;
    spec.confirmation = &controller->confirmPasswordController;
    spec.passwordVisible = &controller->isPasswordVisible;
    spec.confirmationVisible = &controller->isConfirmPasswordVisible;
    spec.togglePassword = [controller] { controller->togglePasswordVisibility(); };
    spec.toggleConfirmation = [controller] { controller->toggleConfirmPasswordVisibility(); };
    spec.passwordRule = [controller](const QString &value) { return controller->validatePassword(value); };
    spec.confirmationRule = [controller](const QString &value) { return controller->validateConfirmPassword(value); };
    spec.busy = &controller->isLoading;
    spec.onSubmit = [controller] { controller->updatePassword(); };
    return new PasswordForm(desktop, std::move(spec));
}
