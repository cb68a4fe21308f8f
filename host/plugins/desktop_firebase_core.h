#pragma once
// Firebase core as the desktop build keeps it: the named apps and their
// options, held in this process.

#include "platform/plugins/firebase_core_plugin.h"

#include <QHash>

namespace host {

class DesktopFirebaseCore final : public platform::FirebaseCorePlugin
{
public:
    QCoro::Task<platform::FirebaseApp> initializeApp(platform::FirebaseOptions options, QString name) override;
    std::optional<platform::FirebaseApp> app(const QString &name) const override;

private:
    QHash<QString, platform::FirebaseApp> m_apps;
};

} // namespace host
