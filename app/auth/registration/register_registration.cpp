/*
 * Fills the dependency catalogue with controller factories and the page table with page builders,
 * so sign-up and password reset screens can be reached by route name alone. The factories and
 * builders are only stored here; they create an object when they are called with an argument map.
 * Values such as the address and the code travel between steps in that map.
 */
#include "app/auth/registration/register_registration.h"

#include "app/auth/password_reset/forgot_password_controller.h"
#include "app/auth/password_reset/forgot_password_screen.h"
#include "app/auth/password_reset/new_password_controller.h"
#include "app/auth/password_reset/new_password_screen.h"
#include "app/auth/password_reset/otp_forgot_password_screen.h"
#include "app/auth/password_reset/otp_verification_controller.h"
#include "app/auth/registration/create_password_screen.h"
#include "app/auth/registration/otp_registration_screen.h"
#include "app/auth/registration/profile_steps.h"
#include "app/auth/registration/registration_controller.h"
#include "app/auth/registration/registration_screen.h"
#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"

void registerRegistrationFeature()
{
    // A key missing from the map gives an invalid QVariant, whose string is empty, so a factory
    // still builds its controller, with an empty text.
    const auto text = [](const QVariantMap &args, const QString &key) { return args.value(key).toString(); };

    DependencyCatalog::provide<RegistrationController>();
    DependencyCatalog::provide<ForgotPasswordController>();
    // The helper is captured by value, so the factory does not depend on this function's locals
    // once it has returned.
    DependencyCatalog::provide<OtpVerificationController>([text](const QVariantMap &args) {
        return std::make_unique<OtpVerificationController>(text(args, QStringLiteral("email")));
    });
    // The reset's last step sends the address and the code checked before it.
    DependencyCatalog::provide<NewPasswordController>([text](const QVariantMap &args) {
        return std::make_unique<NewPasswordController>(text(args, QStringLiteral("email")),
                                                       text(args, QStringLiteral("otp")));
    });

    AppPages::registerPage(QStringLiteral("/registration"), [](const QVariantMap &) { return new RegistrationScreen; });
    // This name must stay equal to the one RegistrationController::registerEmail navigates to; the
    // same holds for the password and name steps below.
    AppPages::registerPage(QStringLiteral("/otp-registration"),
                           [](const QVariantMap &) { return new OtpRegistrationScreen; });
    AppPages::registerPage(QStringLiteral("/create-password"),
                           [](const QVariantMap &) { return new CreatePasswordScreen; });
    AppPages::registerPage(QStringLiteral("/create-fl-name"), [](const QVariantMap &) { return new CreateFLNameScreen; });
    AppPages::registerPage(QStringLiteral("/create-industry"),
                           [](const QVariantMap &) { return new CreateIndustryScreen; });
    AppPages::registerPage(QStringLiteral("/create-role"), [](const QVariantMap &) { return new CreateRoleScreen; });
    AppPages::registerPage(QStringLiteral("/create-company-info"),
                           [](const QVariantMap &) { return new CreateCompanyInfoScreen; });
    AppPages::registerPage(QStringLiteral("/forgot-password"),
                           [](const QVariantMap &) { return new ForgotPasswordScreen; });
    // The only page here that receives the argument map itself; the other builders ignore it.
    AppPages::registerPage(QStringLiteral("/otp-forgot-password"),
                           [](const QVariantMap &args) { return new OtpForgotPasswordScreen(args); });
    AppPages::registerPage(QStringLiteral("/new-password"), [](const QVariantMap &) { return new NewPasswordScreen; });
}
