#pragma once
// The "choose a password" form of the reset path's last step and of the
// sign-up's password step: a password and its confirmation, checked by the
// controller's rules before the main button runs its operation.

#include "app/ui_kit/widgets/app_form.h"
#include "platform/rx/rx.h"

#include <QString>
#include <QWidget>

#include <functional>

class AppForm;

class PasswordForm : public QWidget
{
    Q_OBJECT

public:
    enum class Frame { Auth, Registration };

    struct Spec
    {
        Frame frame = Frame::Auth;
        QString title;
        QString subtitle;
        QString buttonText;
        QString desktopBackText; // the text button under the main one
        platform::RxString *password = nullptr;
        platform::RxString *confirmation = nullptr;
        platform::RxBool *passwordVisible = nullptr;
        platform::RxBool *confirmationVisible = nullptr;
        std::function<void()> togglePassword;
        std::function<void()> toggleConfirmation;
        // On small screens each field keeps its own show / hide state.
        bool smallFieldsOwnVisibility = false;
        FieldValidator passwordRule;
        FieldValidator confirmationRule;
        platform::RxBool *busy = nullptr;
        std::function<void()> onSubmit; // after both rules passed
    };

    PasswordForm(bool desktop, Spec spec, QWidget *parent = nullptr);

    bool isDesktop() const { return m_desktop; }
    // AuthTextField on the desktop, AppTextField on small screens.
    QWidget *passwordField() const { return m_passwordField; }
    QWidget *confirmationField() const { return m_confirmationField; }
    QWidget *mainButton() const { return m_button; }

    // Validates both fields; runs the operation when both pass.
    void submit();

private:
    QWidget *buildDesktop();
    QWidget *buildSmall();
    QWidget *smallField(const QString &hint, platform::RxString *text, platform::RxBool *visible,
                        const std::function<void()> &toggle, const FieldValidator &rule, QWidget *parent);

    bool m_desktop;
    Spec m_spec;
    AppForm *m_form;
    QWidget *m_passwordField = nullptr;
    QWidget *m_confirmationField = nullptr;
    QWidget *m_button = nullptr;
};

// A spec bound to a controller holding a password pair (the reset path's and
// the sign-up's both do), submitting with its updatePassword(); the caller
// sets the texts and the frame.
template<typename Controller>
PasswordForm::Spec passwordSpecFor(Controller *controller)
{
    PasswordForm::Spec spec;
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
    return spec;
}
