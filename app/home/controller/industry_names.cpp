/*
 * Turns an industry answer into a list of distinct names, and sorts such lists. parseNames() keeps
 * the order of the answer; sortedNames() trims and drops repeats itself, so it also takes names
 * that never went through parseNames().
 */
#include "app/home/controller/industry_names.h"

#include "platform/json/json_read.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace IndustryModel {

QStringList parseNames(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return {};
    QJsonArray elements;
    if (document.isArray())
        elements = document.array();
    else if (document.isObject() && document.object().value(u"results"_s).isArray())
        elements = document.object().value(u"results"_s).toArray();
    else
        return {};

    QStringList names;
    QSet<QString> seen;
    for (const QJsonValue &element : std::as_const(elements)) {
        QString name;
        if (element.isObject())
            name = platform::json::string(element.toObject(), {u"industry"});
        else if (element.isString())
            name = element.toString();
        // An element that is neither an object nor a text leaves the name empty and is dropped
        // below. Repeats are compared with their case, so "Retail" and "retail" both stay.
        name = name.trimmed();
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        names.append(name);
    }
    return names;
}

QStringList sortedNames(const QStringList &names)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString &raw : names) {
        const QString name = raw.trimmed();
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        out.append(name);
    }
    // Names that differ only in case compare as equal, and the stable sort keeps them in input
    // order.
    std::stable_sort(out.begin(), out.end(),
                     [](const QString &a, const QString &b) { return a.toLower() < b.toLower(); });
    return out;
}

} // namespace IndustryModel
