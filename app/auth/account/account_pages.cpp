/*
 * Builds the two account pages and puts them into the registered DesktopNavController. Both open
 * functions share one helper that takes the page's factory as a function pointer, so that helper
 * creates a page widget only once it has found a controller to take it.
 */
#include "app/auth/account/account_pages.h"

#include "app/auth/account/ui/desktop/account_screen_desktop.h"
#include "app/auth/account/ui/desktop/edit_password_screen_desktop.h"
#include "app/core/desktop_nav_controller.h"

#include "platform/locator/locator.h"

QWidget *createAccountPage()
{
    return new AccountScreenDesktop;
}

QWidget *createChangePasswordPage()
{
    return new EditPasswordScreenDesktop;
}

namespace {

bool replaceWith(QWidget *(*create)(), const QString &title)
{
    auto *nav = platform::Locator::instance().tryFind<DesktopNavController>();
    if (!nav)
        return false;
    nav->replace(create(), title);
    return true;
}

} // namespace

bool openAccountPage()
{
    return replaceWith(&createAccountPage, kAccountPageTitle);
}

bool openChangePasswordPage()
{
    return replaceWith(&createChangePasswordPage, kChangePasswordPageTitle);
}
