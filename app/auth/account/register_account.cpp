/*
 * Registers the account and access controllers and their hooks with the core, guarded by a static
 * flag so that a second call adds no second sign-out hook. That hook looks the controllers up at
 * sign-out time and skips one it does not find.
 */
#include "app/auth/account/register_account.h"

#include "app/auth/access/access_controller.h"
#include "app/auth/account/account_controller.h"
#include "app/core/auth_controller.h"
#include "app/core/route_bindings.h"
#include "app/core/splash_screen.h"

#include "platform/locator/locator.h"

void registerAccountFeature()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    DependencyCatalog::provide<AccountController>();
    DependencyCatalog::provide<AccessController>();
    SplashScreen::setPrewarmHook(QStringLiteral("AccessController"), [] { AccessController::ensureRegistered(); });
    AuthController::addSignOutHook([] {
        if (auto *account = platform::Locator::instance().tryFind<AccountController>())
            account->clearState();
        if (auto *access = platform::Locator::instance().tryFind<AccessController>())
            access->forgetRole();
    });
}
