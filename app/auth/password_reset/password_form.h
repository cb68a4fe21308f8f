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
