/*
 * Ends the Firebase session through the plug-in found in the registry; a missing registry, a
 * missing plug-in or a std::exception from the sign-out becomes one debug line, and the awaiting
 * caller resumes as after a success.
 */
#include "app/core/google_sign_in_service.h"

#include "platform/log/logger.h"
#include "platform/plugins/firebase_auth_plugin.h"
#include "platform/plugins/plugin_registry.h"

#include <exception>

QCoro::Task<void> GoogleSignInService::signOut()
{
    constexpr QStringView kPrefix = u"Error signing out of Firebase Auth: ";
    platform::PluginRegistry *plugins = platform::PluginRegistry::instance();
    platform::FirebaseAuthPlugin *auth = plugins ? plugins->find<platform::FirebaseAuthPlugin>() : nullptr;
    if (!auth) {
        platform::log::debug(kPrefix, u"no Firebase Authentication on this platform");
        co_return;
    }
    try {
        co_await auth->signOut();
    } catch (const std::exception &error) {
        platform::log::debug(kPrefix, QString::fromUtf8(error.what()));
    }
}
