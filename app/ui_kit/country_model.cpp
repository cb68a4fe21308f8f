/*
 * Reads and writes country rows as JSON with strict type checks. fromJson() runs one Reader over
 * the object key by key and stops at the first bad one, whose message goes to the caller;
 * listFromJson() does this for each row and keeps the enabled ones. toJson() writes absent
 * optional values as null, which fromJson() reads back as absent.
 */
#include "app/ui_kit/country_model.h"

#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {
// Holds a reference, so the object must outlive the reader. The read methods return true on
// success, which lets fromJson() chain them with &&.
struct Reader {
    const QJsonObject &json;
    QString error;

    bool fail(const QString &key, const char *expected)
    {
        // The first message stays. The result is false in each case, so a check can report and
        // return in one statement.
        if (error.isEmpty())
            error = QStringLiteral("CountryModel: \"%1\" is not %2").arg(key, QLatin1String(expected));
        return false;
    }

    bool requiredText(const QString &key, QString &out)
    {
        const QJsonValue v = json.value(key);
        // Missing and null both fail here, but an empty text passes.
        if (!v.isString())
            return fail(key, "a text");
        out = v.toString();
        return true;
    }

    bool optionalText(const QString &key, std::optional<QString> &out)
    {
        const QJsonValue v = json.value(key);
        if (v.isUndefined() || v.isNull()) {
            out.reset();
            return true;
        }
        if (!v.isString())
            return fail(key, "a text or null");
        out = v.toString();
        return true;
    }

    bool requiredInteger(const QString &key, int &out)
    {
        const QJsonValue v = json.value(key);
        const double d = v.toDouble();
        if (!v.isDouble() || d != std::trunc(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return fail(key, "an integer");
        out = int(d);
        return true;
    }

    bool optionalFlag(const QString &key, bool &out)
    {
        const QJsonValue v = json.value(key);
        if (v.isUndefined() || v.isNull()) {
            out = false;
            return true;
        }
        // Only a JSON true or false counts: 1 and "true" are refused.
        if (!v.isBool())
            return fail(key, "a flag");
        out = v.toBool();
        return true;
    }
};

QJsonValue orNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}
} // namespace

std::optional<CountryModel> CountryModel::fromJson(const QJsonObject &json, QString *error)
{
    Reader r{json, {}};
    CountryModel m;
    // The chain ends at the first failure, so later keys are not looked at. With "id" as 7.5 the
    // error reads: CountryModel: "id" is not an integer. `error` is left untouched on success.
    const bool ok = r.requiredInteger(QStringLiteral("id"), m.id) && r.requiredText(QStringLiteral("name"), m.name)
        && r.optionalText(QStringLiteral("code"), m.code) && r.optionalText(QStringLiteral("dialcode"), m.dialcode)
        && r.requiredText(QStringLiteral("isoalpha2"), m.isoalpha2) && r.requiredText(QStringLiteral("isoalpha3"), m.isoalpha3)
        && r.optionalText(QStringLiteral("isoalpha4"), m.isoalpha4) && r.optionalText(QStringLiteral("region"), m.region)
        && r.optionalText(QStringLiteral("sub_region"), m.subRegion) && r.optionalText(QStringLiteral("icon"), m.icon)
        && r.optionalFlag(QStringLiteral("enabled"), m.enabled);
    if (!ok) {
        if (error)
            *error = r.error;
        return std::nullopt;
    }
    return m;
}

QJsonObject CountryModel::toJson() const
{
    // QJsonObject keeps its keys sorted; callers that need the written order
    // serialise through the ordered writer.
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("code"), orNull(code)},
        {QStringLiteral("dialcode"), orNull(dialcode)},
        {QStringLiteral("isoalpha2"), isoalpha2},
        {QStringLiteral("isoalpha3"), isoalpha3},
        {QStringLiteral("isoalpha4"), orNull(isoalpha4)},
        {QStringLiteral("region"), orNull(region)},
        {QStringLiteral("sub_region"), orNull(subRegion)},
        {QStringLiteral("icon"), orNull(icon)},
        {QStringLiteral("enabled"), enabled},
    };
}

std::optional<QList<CountryModel>> CountryModel::listFromJson(const QJsonArray &rows, QString *error)
{
    QList<CountryModel> enabledRows;
    for (const QJsonValue &row : rows) {
        if (!row.isObject()) {
            if (error)
                *error = QStringLiteral("CountryModel: a row is not an object");
            return std::nullopt;
        }
        // Disabled rows are read in full too, so a fault in one of them also rejects the whole
        // list. An empty array gives an empty list, not nullopt.
        auto model = fromJson(row.toObject(), error);
        if (!model)
            return std::nullopt;
        if (model->enabled)
            enabledRows.append(std::move(*model));
    }
    return enabledRows;
}
