#include "app/core/splash_screen.h"
#include "platform/clock/delay.h"

#include "app/core/auth_controller.h"
#include "app/core/rivevad_splash_screen.h"
#include "app/core/session_cache.h"
#include "app/core/shared_pref.h"
#include "app/core/token_expiry.h"

#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/plugins/package_info_plugin.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/router/router.h"

#include <QCoro/QCoroTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

std::chrono::milliseconds &wait()
{
    static std::chrono::milliseconds duration{3000};
    return duration;
}

QList<std::pair<QString, SplashScreen::PrewarmHook>> &prewarmHooks()
{
    static QList<std::pair<QString, SplashScreen::PrewarmHook>> hooks;
    return hooks;
}

int prewarmRank(const QString &name)
{
    static const QStringList order = {u"AccessController"_s, u"DashboardController"_s,
                                      u"WhatsAppTemplateController"_s};
    const qsizetype rank = order.indexOf(name);
    return rank < 0 ? int(order.size()) : int(rank);
}

QString packageVersion()
{
    const auto *plugins = platform::PluginRegistry::instance();
    const auto *info = plugins ? plugins->find<platform::PackageInfoPlugin>() : nullptr;
    return info ? info->packageInfo().version : QString();
}

// Replaces the splash with `name`.
void replaceWith(const QString &name)
{
    if (platform::Router *router = platform::Router::instance())
        router->offNamed(name);
}

} // namespace

SplashScreen::SplashScreen(QWidget *parent)
    : QWidget(parent)
    , m_animation(new RivevadSplashScreen(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_animation);
    checkFirstLaunch();
}

SplashScreen::~SplashScreen() = default;

std::chrono::milliseconds SplashScreen::waitDuration()
{
    return wait();
}

void SplashScreen::setWaitDuration(std::chrono::milliseconds duration)
{
    wait() = duration;
}

void SplashScreen::setPrewarmHook(const QString &controller, PrewarmHook hook)
{
    auto &hooks = prewarmHooks();
    for (auto &[name, existing] : hooks) {
        if (name == controller) {
            existing = std::move(hook);
            return;
        }
    }
    // Kept in the fixed order, whatever order the features set them in.
    auto at = std::find_if(hooks.begin(), hooks.end(), [rank = prewarmRank(controller)](const auto &entry) {
        return prewarmRank(entry.first) > rank;
    });
    hooks.insert(at, {controller, std::move(hook)});
}

void SplashScreen::clearPrewarmHooks()
{
    prewarmHooks().clear();
}

void SplashScreen::prewarmHomeData()
{
    const auto hooks = prewarmHooks(); // a hook may set others
    for (const auto &[name, hook] : hooks) {
        if (hook)
            hook();
    }
}

QCoro::Task<void> SplashScreen::checkFirstLaunch()
{
    // Only this first part, which runs before anything is awaited, touches
    // the screen: the decision runs to its end even when the screen goes
    // meanwhile (a sign-out during the refresh resets the stack to "/login").
    m_version = packageVersion();
    m_animation->setVersion(m_version);
    try {

        const bool firstLaunch = SharedPref::readBool();
        const QString accessToken = SharedPref::readString(PrefKeys::userAccessTokenKey);
        SessionCache::userName = SharedPref::readString(PrefKeys::userNameKey);
        SessionCache::userEmail = SharedPref::readString(PrefKeys::userEmailKey);
        SessionCache::formId = SharedPref::readString(PrefKeys::userFormIdKey);
        SessionCache::firstName = SharedPref::readString(PrefKeys::userFirstNameKey);
        SessionCache::lastName = SharedPref::readString(PrefKeys::userLastNameKey);
        SessionCache::contactNumber = SharedPref::readString(PrefKeys::userContactKey);
        SessionCache::businessName = SharedPref::readString(PrefKeys::businessNameKey);
        SessionCache::businessId = SharedPref::readString(PrefKeys::userBusinessIdKey);

        bool signedIn = false;
        if (!accessToken.isEmpty()) {
            // A token that cannot be decoded counts as expired.
            if (!isTokenExpired(accessToken)) {
                prewarmHomeData();
                signedIn = true;
            } else if (auto *auth = platform::Locator::instance().tryFind<AuthController>()) {
                if (co_await auth->refreshToken()) {
                    prewarmHomeData();
                    signedIn = true;
                }
            } else {
                platform::log::warning(u"SplashScreen: ", u"no AuthController to refresh the access token");
            }
        }

        co_await platform::delay(int(wait().count()));

        if (firstLaunch) {
            SharedPref::saveBool();
            replaceWith(u"/onboarding"_s);
        } else if (accessToken.isEmpty() || !signedIn) {
            // A sign-out during the refresh may have opened the login already.
            const platform::Router *router = platform::Router::instance();
            if (!router || router->currentRoute() != u"/login"_s)
                replaceWith(u"/login"_s);
        } else {
            replaceWith(u"/home"_s);
        }
    } catch (const std::exception &error) {
        // A store that cannot be written (the first-launch flag) must not
        // leave the user on the splash: go to the login.
        platform::log::error(u"SplashScreen: ", QString::fromUtf8(error.what()));
        replaceWith(u"/login"_s);
    }
}
