#pragma once

#include <QMap>
#include <QString>

#include <optional>

// The process-wide deployment settings, read from the ".env" asset once
// at start-up and only read afterwards. A key the asset lacks leaves its
// setting absent; each reader decides what an absent setting means for it
// (the endpoint catalogue yields unsendable relative addresses, the update
// check stays off).
class EnvSettings
{
public:
    EnvSettings() = delete;

    static inline const QString kBaseUrlKey = QStringLiteral("BASE_URL");
    static inline const QString kAiBaseUrlKey = QStringLiteral("AI_BASE_URL");
    static inline const QString kAppcastUrlKey = QStringLiteral("APPCAST_URL");
    static inline const QString kContactSearchUrlKey = QStringLiteral("CONTACT_SEARCH_URL");

    // Sets every setting from the parsed asset; keys absent from `values`
    // become absent settings (so a second load never keeps a stale value).
    static void load(const QMap<QString, QString> &values);

    // Base address of the backend REST API, expected without a trailing slash.
    static std::optional<QString> baseUrl();
    // Base address of the AI service, expected without a trailing slash.
    static std::optional<QString> aiBaseUrl();
    // Address of the update feed.
    static std::optional<QString> appcastUrl();
    // Host of the contact search (it carries its own "/api/v1" path), set
    // apart from BASE_URL; absent means the search goes to BASE_URL.
    static std::optional<QString> contactSearchUrl();

    // For tests and tools that run without the asset.
    static void setBaseUrl(std::optional<QString> value);
    static void setAiBaseUrl(std::optional<QString> value);
    static void setAppcastUrl(std::optional<QString> value);
    static void setContactSearchUrl(std::optional<QString> value);
    // Any other key of the asset, as written there (features keep their own
    // keys, e.g. the web application's address of the lead-capture form).
    static std::optional<QString> value(const QString &key);
    static void setValue(const QString &key, std::optional<QString> value);
    static void clear();
};
