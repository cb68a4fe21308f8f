/*
 * Registers two controllers with the dependency catalog and a page factory for each of three
 * routes. Route arguments reach the one-time-code controller and its page; the other two page
 * factories ignore them. Each page factory call builds a new widget and returns it as a raw
 * pointer.
 */
#include "app/auth/login/register_login.h"

#include "app/auth/login/login_controller.h"
#include "app/auth/login/login_otp_controller.h"
#include "app/auth/login/login_screen.h"
#include "app/auth/login/otp_login_screen.h"
#include "app/auth/onboarding/onboarding_screen.h"
#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"

#include <memory>

void registerLoginFeature()
{
    DependencyCatalog::provide<LoginController>();
    DependencyCatalog::provide<LoginOtpController>(
        [](const QVariantMap &args) { return std::make_unique<LoginOtpController>(args); });

    AppPages::registerPage(QStringLiteral("/onboarding"), [](const QVariantMap &) { return new OnboardingScreen; });
    AppPages::registerPage(QStringLiteral("/login"), [](const QVariantMap &) { return new LoginScreen; });
    AppPages::registerPage(QStringLiteral("/otp-login"),
                           [](const QVariantMap &args) { return new OtpLoginScreen(args); });
}
