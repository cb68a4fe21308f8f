#include "app/register_features.h"

#include "app/auth/account/register_account.h"
#include "app/auth/login/register_login.h"
#include "app/auth/registration/register_registration.h"
#include "app/core/my_app.h"
#include "app/core/route_bindings.h"
#include "app/core/startup_work.h"
#include "app/lists/controls/lists_sheets_feature.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/user_message_toasts.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/ui_kit_settings.h"

#include "platform/app_entry.h"

#include <QDir>
#include <QMainWindow>
#include <QSizeF>

using namespace Qt::StringLiterals;

namespace {

// The UI kit: the packaged assets and fonts, the screen-size scaling, the
// toasts of the core's messages and the country controller.
void registerUiKit(const platform::AppLaunch &launch)
{
    UiKitSettings::current().assetsDir = QDir(launch.dataDir).filePath(u"assets"_s);
    // Reading the fonts takes a while and needs no window: it runs beside the
    // credential store read and ends before the first page is built.
    // A host that began adding them while this library loaded is waited for.
    if (launch.awaitBundledFonts)
        StartupWork::runAside(launch.awaitBundledFonts);
    else
        StartupWork::runAside([fonts = UiKitSettings::current().assetPath(u"fonts"_s)] { BaseFonts::registerBundledFonts(fonts); });
    MyApp::addWindowSizeListener(
        [](const QSize &size) { ScreenScale::setCurrent(ScreenScale::forWindow(QSizeF(size))); });
    installUserMessageToasts(launch.window);
    DependencyCatalog::provide<CountryController>();
}

} // namespace

void registerCoreFeatures(const platform::AppLaunch &launch)
{
    // The UI kit first: its fonts are in place before the theme reads them.
    // The others follow, each after the features it builds on.
    registerUiKit(launch);
    // Sign-in and accounts: the account and the signed-in user's role.
    registerAccountFeature();
    // Sign-in and accounts: onboarding, password and one-time-code sign-in.
    registerLoginFeature();
    // Sign-in and accounts: the sign-up wizard and the password reset path.
    registerRegistrationFeature();
    // Lists: option-list customization, the sheets and "/success".
    registerListsSheetsFeature();
}
