#include "host/plugins/desktop_firebase_core.h"

#include <utility>

namespace host {

QCoro::Task<platform::FirebaseApp> DesktopFirebaseCore::initializeApp(platform::FirebaseOptions options, QString name)
{
    const auto existing = m_apps.constFind(name);
    if (existing != m_apps.cend()) {
        // An app of that name is only reused when it was set up for the same
        // project key and bucket.
        if (existing->options.apiKey != options.apiKey || existing->options.storageBucket != options.storageBucket)
            throw platform::FirebaseError(QStringLiteral("duplicate-app"),
                                          QStringLiteral("A Firebase App named \"%1\" already exists").arg(name));
        co_return *existing;
    }
    platform::FirebaseApp app{name, std::move(options)};
    m_apps.insert(name, app);
    co_return app;
}

std::optional<platform::FirebaseApp> DesktopFirebaseCore::app(const QString &name) const
{
    const auto it = m_apps.constFind(name);
    return it != m_apps.cend() ? std::optional<platform::FirebaseApp>(*it) : std::nullopt;
}

} // namespace host
