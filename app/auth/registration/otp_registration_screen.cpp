/*
 * Sets up the sign-up's code form and passes its events to the shared RegistrationController. The
 * typed code is kept in m_code through onChanged and given back as initialCode, so a form built
 * later, such as the one for the other screen size, starts with it.
 */
#include "app/auth/registration/otp_registration_screen.h"

#include "app/auth/code_input/code_entry_form.h"
#include "app/auth/registration/registration_controller.h"
#include "platform/locator/locator.h"

OtpRegistrationScreen::OtpRegistrationScreen(QWidget *parent)
    : ResponsiveAuthPage([this] { return buildForm(true); }, [this] { return buildForm(false); }, parent)
    , m_controller(&platform::Locator::instance().findOrPut<RegistrationController>(
          [] { return std::make_unique<RegistrationController>(); }))
{}

CodeEntryForm *OtpRegistrationScreen::form()
{
    return qobject_cast<CodeEntryForm *>(currentForm());
}

CodeEntryForm *OtpRegistrationScreen::buildForm(bool desktop)
{
    CodeEntryForm::Spec spec;
    spec.email = m_controller ? m_controller->emailController() : QString();
    spec.initialCode = m_code;
    spec.busy = m_controller ? &m_controller->isLoading : nullptr;
    spec.frame = CodeEntryForm::Frame::Registration;
    spec.smallScreenEffect = CodeCellInput::EntryEffect::Fade;
    spec.onChanged = [this](const QString &code) { m_code = code; };
    // Serves both a completed code and the verify button. The controller is held by a QPointer and
    // tested at call time, as it may be gone by then.
    const auto check = [this](const QString &code) {
        if (m_controller)
            m_controller->verifyRegistrationOtp(code);
    };
    spec.onCompleted = check;
    spec.onVerify = check;
    spec.onResend = [this] {
        if (m_controller)
            m_controller->registerEmail();
    };
    return new CodeEntryForm(desktop, std::move(spec));
}
