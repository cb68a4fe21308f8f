/*
 * Loads the country names from a packaged JSON list, returning nothing and a reason when the list
 * cannot be opened or parsed.
 */
#include "app/leads/lead_country_names.h"

#include "app/leads/lead_json.h"
#include "app/ui_kit/ui_kit_settings.h"
#include "platform/json/json_read.h"

#include <QFile>
#include <QJsonArray>

// `error` is written through on both failures, so it must not be null; success leaves it
// untouched.
std::optional<QStringList> readCountryNames(QString *error)
{
    const QString path = UiKitSettings::current().assetPath(QStringLiteral("files/countries.json"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    const auto list = platform::json::parseArray(file.readAll());
    if (!list) {
        *error = QStringLiteral("%1 is not a JSON list").arg(path);
        return std::nullopt;
    }
    QStringList names;
    names.reserve(list->size());
    // Entries without a text form are skipped, so the result can be shorter than the file's list.
    for (const QJsonValue entry : *list) {
        if (auto name = lead_json::textForm(entry))
            names.append(*name);
    }
    return names;
}
