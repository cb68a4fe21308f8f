/*
 * Links the code entry form to the OtpVerificationController in the locator. Typed digits go into
 * the controller, which hands them to a form built later, and its verifyOtp() and resendOtp()
 * answer the form's actions.
 */
#include "app/auth/password_reset/otp_forgot_password_screen.h"

#include "app/auth/code_input/code_entry_form.h"
#include "app/auth/password_reset/otp_verification_controller.h"
#include "platform/locator/locator.h"

OtpForgotPasswordScreen::OtpForgotPasswordScreen(const QVariantMap &args, QWidget *parent)
    : ResponsiveAuthPage([this] { return buildForm(true); }, [this] { return buildForm(false); }, parent)
{
    auto &locator = platform::Locator::instance();
    // With a controller already registered, args is ignored. A missing "email" argument gives an
    // empty address.
    if (!locator.isRegistered<OtpVerificationController>()) {
        const QString email = args.value(QStringLiteral("email")).toString();
        m_ownsController = locator.put(std::make_unique<OtpVerificationController>(email));
    }
    m_controller = locator.tryFind<OtpVerificationController>();
}

OtpForgotPasswordScreen::~OtpForgotPasswordScreen()
{
    auto &locator = platform::Locator::instance();
    // Compares pointers so that a controller registered in place of this page's own is left alone.
    if (m_ownsController && m_controller && locator.tryFind<OtpVerificationController>() == m_controller.data())
        locator.remove<OtpVerificationController>();
}

CodeEntryForm *OtpForgotPasswordScreen::form()
{
    return qobject_cast<CodeEntryForm *>(currentForm());
}

CodeEntryForm *OtpForgotPasswordScreen::buildForm(bool desktop)
{
    CodeEntryForm::Spec spec;
    if (m_controller) {
        spec.email = m_controller->email;
        spec.initialCode = m_controller->otpController();
        spec.busy = &m_controller->isLoading;
    }
    spec.frame = CodeEntryForm::Frame::Auth;
    spec.onChanged = [this](const QString &code) {
        if (m_controller)
            m_controller->otpController.set(code);
    };
    // The argument goes unused because verifyOtp() reads otpController, so onChanged must have
    // stored the last digit before this runs.
    const auto check = [this](const QString &) {
        if (m_controller)
            m_controller->verifyOtp();
    };
    spec.onCompleted = check;
    spec.onVerify = check;
    spec.onResend = [this] {
        if (m_controller)
            m_controller->resendOtp();
    };
    return new CodeEntryForm(desktop, std::move(spec));
}
