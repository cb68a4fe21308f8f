/*
 * Holds the deployment settings in one process-wide object behind static functions. Loading fills
 * four named settings and a map of all keys; afterwards the named getters read the fields, and
 * value() reads the map.
 */
#include "app/core/env_settings.h"

namespace {

struct Settings {
    std::optional<QString> baseUrl;
    std::optional<QString> aiBaseUrl;
    std::optional<QString> appcastUrl;
    std::optional<QString> contactSearchUrl;
    QMap<QString, QString> all;
};

// Written at start-up and afterwards only read, all on the UI thread.
Settings &settings()
{
    // Built on the first call, so a getter used before load() finds every setting absent.
    static Settings instance;
    return instance;
}

std::optional<QString> lookup(const QMap<QString, QString> &values, const QString &key)
{
    const auto it = values.constFind(key);
    // Only a missing key counts as absent; a key present with an empty value gives an empty
    // string.
    if (it == values.cend())
        return std::nullopt;
    return *it;
}

} // namespace

void EnvSettings::load(const QMap<QString, QString> &values)
{
    // Assigns a whole new object, which is what drops values from an earlier load. The
    // initialisers follow the order of the members in `Settings`, so the two must change together.
    settings() = Settings{lookup(values, kBaseUrlKey), lookup(values, kAiBaseUrlKey),
                          lookup(values, kAppcastUrlKey), lookup(values, kContactSearchUrlKey), values};
}

std::optional<QString> EnvSettings::baseUrl() { return settings().baseUrl; }
std::optional<QString> EnvSettings::aiBaseUrl() { return settings().aiBaseUrl; }
std::optional<QString> EnvSettings::appcastUrl() { return settings().appcastUrl; }
std::optional<QString> EnvSettings::contactSearchUrl() { return settings().contactSearchUrl; }

// The named setters change only their own field; the map that value() reads keeps its entry.
void EnvSettings::setBaseUrl(std::optional<QString> value) { settings().baseUrl = std::move(value); }
void EnvSettings::setAiBaseUrl(std::optional<QString> value) { settings().aiBaseUrl = std::move(value); }
void EnvSettings::setAppcastUrl(std::optional<QString> value) { settings().appcastUrl = std::move(value); }
void EnvSettings::setContactSearchUrl(std::optional<QString> value)
{
    settings().contactSearchUrl = std::move(value);
}

std::optional<QString> EnvSettings::value(const QString &key)
{
    return lookup(settings().all, key);
}

void EnvSettings::setValue(const QString &key, std::optional<QString> value)
{
    // No value removes the key, so value() then reports it as absent.
    if (value)
        settings().all.insert(key, *value);
    else
        settings().all.remove(key);
}

void EnvSettings::clear() { settings() = Settings{}; }
