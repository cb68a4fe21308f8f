#pragma once
// Firebase core: the named app instances and their options.

#include "platform/plugins/plugin_error.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace platform {

struct FirebaseOptions
{
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
    QString authDomain;
    QString storageBucket;
    QString measurementId;

    friend bool operator==(const FirebaseOptions &, const FirebaseOptions &) = default;
};

struct FirebaseApp
{
    QString name;
    FirebaseOptions options;
};

// A Firebase failure with its platform code, e.g. "duplicate-app".
class FirebaseError : public PluginError
{
public:
    FirebaseError(QString code, const QString &message);

    const QString &code() const noexcept { return m_code; }

private:
    QString m_code;
};

class FirebaseCorePlugin
{
public:
    static constexpr const char *kChannel = "firebase_core";
    static constexpr const char *kDefaultAppName = "[DEFAULT]";

    virtual ~FirebaseCorePlugin() = default;

    // Creates the app `name`. When it already exists with the same API key
    // and storage bucket, that app is returned; when those differ, the call
    // fails with FirebaseError code "duplicate-app".
    virtual QCoro::Task<FirebaseApp> initializeApp(FirebaseOptions options,
                                                   QString name = QString::fromLatin1(kDefaultAppName)) = 0;
    virtual std::optional<FirebaseApp> app(const QString &name = QString::fromLatin1(kDefaultAppName)) const = 0;
};

} // namespace platform
