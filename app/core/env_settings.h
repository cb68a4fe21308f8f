#pragma once

#include <QMap>
#include <QString>

#include <optional>

// The three process-wide deployment settings, read from the ".env" asset once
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

    // Sets all three settings from the parsed asset; keys absent from `values`
    // become absent settings (so a second load never keeps a stale value).
    static void load(const QMap<QString, QString> &values);

    // Base address of the backend REST API, expected without a trailing slash.
    static std::optional<QString> baseUrl();
    // Base address of the AI service, expected without a trailing slash.
    static std::optional<QString> aiBaseUrl();
    // Address of the update feed.
    static std::optional<QString> appcastUrl();

    // For tests and tools that run without the asset.
    static void setBaseUrl(std::optional<QString> value);
    static void setAiBaseUrl(std::optional<QString> value);
    static void setAppcastUrl(std::optional<QString> value);
    static void clear();
};
