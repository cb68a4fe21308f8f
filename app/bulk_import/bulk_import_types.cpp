/*
 * Converts the import records between JSON and typed fields. GoogleSheetConfigModel::fromJson
 * reads through small helpers that treat a missing key and a null alike and throw on a value of
 * the wrong type, while toJson writes an empty field back as null. The key names in the two
 * methods must stay in step, or a record loses a field on the way through. AssignableUser::intId
 * is more lenient and answers -1 where the sheet helpers would throw.
 */
#include "app/bulk_import/bulk_import_types.h"

#include <QJsonArray>

#include <stdexcept>

qint64 AssignableUser::intId() const
{
    // A fraction is cut off here, so 12.7 gives 12; the text "42" gives 42, and "abc" gives -1.
    if (id.isDouble())
        return qint64(id.toDouble());
    if (id.isString()) {
        bool ok = false;
        const qint64 value = id.toString().toLongLong(&ok);
        return ok ? value : -1;
    }
    return -1;
}

namespace {

// Being noreturn, it lets the callers read the value straight after their type check without an
// else branch.
[[noreturn]] void sheetConfigWrongType(const QString &key)
{
    throw std::invalid_argument(("GoogleSheetConfigModel: wrong type for " + key).toStdString());
}

// QJsonObject::value gives Undefined for a missing key. Turning that into Null leaves the callers
// a single isNull test for both cases.
QJsonValue sheetConfigValue(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    return value.isUndefined() ? QJsonValue() : value;
}

std::optional<QString> sheetConfigText(const QJsonObject &json, const QString &key)
{
    const QJsonValue v = sheetConfigValue(json, key);
    if (v.isNull())
        return std::nullopt;
    if (!v.isString())
        sheetConfigWrongType(key);
    return v.toString();
}

std::optional<qint64> sheetConfigInt(const QJsonObject &json, const QString &key)
{
    const QJsonValue v = sheetConfigValue(json, key);
    if (v.isNull())
        return std::nullopt;
    if (!v.isDouble() || v.toDouble() != double(qint64(v.toDouble())))
        sheetConfigWrongType(key);
    return qint64(v.toDouble());
}

// Works for the field types that QJsonValue can be built from directly. A string list is not one
// of them, which is why toJson writes product_tags by hand.
template <typename T>
void sheetConfigPut(QJsonObject &json, const QString &key, const std::optional<T> &value)
{
    if (value)
        json.insert(key, QJsonValue(*value));
    else
        json.insert(key, QJsonValue());
}

} // namespace

// A wrong type throws out of the whole call, so the caller gets a complete record or none.
GoogleSheetConfigModel GoogleSheetConfigModel::fromJson(const QJsonObject &json)
{
    GoogleSheetConfigModel m;
    m.id = sheetConfigInt(json, QStringLiteral("id"));
    m.user = sheetConfigText(json, QStringLiteral("user"));
    if (const QJsonValue v = sheetConfigValue(json, QStringLiteral("deleted")); !v.isNull()) {
        if (!v.isBool())
            sheetConfigWrongType(QStringLiteral("deleted"));
        m.deleted = v.toBool();
    }
    m.createdOn = sheetConfigText(json, QStringLiteral("created_on"));
    m.deletedOn = sheetConfigText(json, QStringLiteral("deleted_on"));
    m.updatedAt = sheetConfigText(json, QStringLiteral("updated_at"));
    m.fileName = sheetConfigText(json, QStringLiteral("file_name"));
    m.sheetUrl = sheetConfigText(json, QStringLiteral("sheet_url"));
    m.sheetTabName = sheetConfigText(json, QStringLiteral("sheet_tab_name"));
    m.totalRecords = sheetConfigInt(json, QStringLiteral("total_records"));
    m.lastSyncAt = sheetConfigText(json, QStringLiteral("last_sync_at"));
    if (const QJsonValue v = sheetConfigValue(json, QStringLiteral("product_tags")); !v.isNull()) {
        if (!v.isArray())
            sheetConfigWrongType(QStringLiteral("product_tags"));
        // An empty array still sets the field, to an empty list, and so stays distinct from a
        // missing or null key. One entry that is not text rejects the record.
        QStringList tags;
        for (const QJsonValue &tag : v.toArray()) {
            if (!tag.isString())
                sheetConfigWrongType(QStringLiteral("product_tags"));
            tags.append(tag.toString());
        }
        m.productTags = tags;
    }
    // Both keys hold free-form objects, which are kept as they came. The pointers lead into m, so
    // the loop fills the record itself.
    for (const auto &[key, field] : {std::pair{QStringLiteral("mapping"), &m.mapping},
                                     std::pair{QStringLiteral("assignment_config"), &m.assignmentConfig}}) {
        const QJsonValue v = sheetConfigValue(json, key);
        if (v.isNull())
            continue;
        if (!v.isObject())
            sheetConfigWrongType(key);
        *field = v.toObject();
    }
    m.createdBy = sheetConfigInt(json, QStringLiteral("created_by"));
    m.updatedBy = sheetConfigInt(json, QStringLiteral("updated_by"));
    return m;
}

// Every key is written, with null for an empty field, so fromJson reads the result back with the
// same fields unset.
QJsonObject GoogleSheetConfigModel::toJson() const
{
    QJsonObject json;
    sheetConfigPut(json, QStringLiteral("id"), id);
    sheetConfigPut(json, QStringLiteral("user"), user);
    sheetConfigPut(json, QStringLiteral("deleted"), deleted);
    sheetConfigPut(json, QStringLiteral("created_on"), createdOn);
    sheetConfigPut(json, QStringLiteral("deleted_on"), deletedOn);
    sheetConfigPut(json, QStringLiteral("updated_at"), updatedAt);
    sheetConfigPut(json, QStringLiteral("file_name"), fileName);
    sheetConfigPut(json, QStringLiteral("sheet_url"), sheetUrl);
    sheetConfigPut(json, QStringLiteral("sheet_tab_name"), sheetTabName);
    sheetConfigPut(json, QStringLiteral("total_records"), totalRecords);
    sheetConfigPut(json, QStringLiteral("last_sync_at"), lastSyncAt);
    json.insert(QStringLiteral("product_tags"),
                productTags ? QJsonValue(QJsonArray::fromStringList(*productTags)) : QJsonValue());
    sheetConfigPut(json, QStringLiteral("mapping"), mapping);
    sheetConfigPut(json, QStringLiteral("assignment_config"), assignmentConfig);
    sheetConfigPut(json, QStringLiteral("created_by"), createdBy);
    sheetConfigPut(json, QStringLiteral("updated_by"), updatedBy);
    return json;
}
