/*
 * Turns role and permission JSON into records and back. The helpers at the top each read one key:
 * an absent or null value becomes 0, an empty text or an empty list, and a value of the wrong type
 * throws. The fromJson functions are built from them, and the list template calls fromJson for its
 * entries, so the list answer reads roles and each role reads its permissions. One bad entry deep
 * inside therefore ends the whole read, and no partly filled record comes back.
 */
#include "app/teams/role_model.h"

#include <stdexcept>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

qint64 roleModelId(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return 0;
    const double number = value.toDouble();
    if (!value.isDouble() || number != double(qint64(number)))
        throw std::runtime_error(QString(u"\""_s + key.toString() + u"\" is not an integer"_s).toStdString());
    return qint64(number);
}

QString roleModelText(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString())
        throw std::runtime_error(QString(u"\""_s + key.toString() + u"\" is not a text"_s).toStdString());
    return value.toString();
}

template <class T>
QList<T> roleModelList(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        throw std::runtime_error(QString(u"\""_s + key.toString() + u"\" is not a list"_s).toStdString());
    QList<T> out;
    for (const QJsonValue &element : value.toArray()) {
        // toObject() on a text or a number gives an empty object, which would read as a record
        // with id 0, so the type is tested first.
        if (!element.isObject())
            throw std::runtime_error(QString(u"an entry of \""_s + key.toString() + u"\" is not an object"_s).toStdString());
        // A role of a list is a record of the answer it came in.
        if constexpr (std::is_same_v<T, RoleModel>)
            out.append(T::fromJson(StoredRecord::fromAnswer(element.toObject())));
        else
            out.append(T::fromJson(element.toObject()));
    }
    return out;
}

} // namespace

PermissionModel PermissionModel::fromJson(const QJsonObject &json)
{
    return {roleModelId(json, u"id"), roleModelText(json, u"codename"), roleModelText(json, u"name")};
}

QJsonObject PermissionModel::toJson() const
{
    return {{u"id"_s, id}, {u"codename"_s, codename}, {u"name"_s, name}};
}

RoleModel RoleModel::fromJson(const StoredRecord &answer)
{
    const QJsonObject &json = answer.json();
    RoleModel role;
    role.id = roleModelId(json, u"id");
    role.name = roleModelText(json, u"name");
    role.permissions = roleModelList<PermissionModel>(json, u"permissions");
    // Unlike the other keys, this one does not throw: toArray() turns a missing value or another
    // type into an empty array.
    role.widgets = json.value(u"widgets").toArray();
    role.stored = answer;
    return role;
}

// Written from the fields alone. `stored` is left out, and so is any key of the answer that has no
// field here.
QJsonObject RoleModel::toJson() const
{
    QJsonArray list;
    for (const PermissionModel &permission : permissions)
        list.append(permission.toJson());
    return {{u"id"_s, id}, {u"name"_s, name}, {u"permissions"_s, list}, {u"widgets"_s, widgets}};
}

RoleListModel RoleListModel::fromJson(const QJsonObject &json)
{
    RoleListModel model;
    model.results = roleModelList<RoleModel>(json, u"results");
    // The helper alone would return 0 for a missing count. Leaving the optional empty lets a
    // caller tell "no count" from "no roles".
    if (const QJsonValue count = json.value(u"count"); !count.isUndefined() && !count.isNull())
        model.count = roleModelId(json, u"count");
    if (const QJsonValue next = json.value(u"next"); next.isString())
        model.next = next.toString();
    return model;
}

ContentType ContentType::fromJson(const QJsonObject &json)
{
    return {roleModelId(json, u"id"), roleModelText(json, u"model")};
}

AvailablePermission AvailablePermission::fromJson(const QJsonObject &json)
{
    AvailablePermission permission;
    permission.id = roleModelId(json, u"id");
    // Without a "content_type" object the model stays empty, and such a permission ends up in no
    // group of the role form.
    permission.contentType = ContentType::fromJson(json.value(u"content_type").toObject());
    permission.name = roleModelText(json, u"name");
    permission.codename = roleModelText(json, u"codename");
    return permission;
}

bool isSystemRoleName(const QString &name)
{
    const QString lowered = name.trimmed().toLower();
    return lowered == u"admin" || lowered == u"master" || lowered == u"partner" || lowered == u"sub-admin";
}

// Takes both shapes a list may hold: [{"id": 4}, 9] gives [4, 9]. The values are passed on without
// the integer check of the readers above.
QJsonArray storedPermissionIds(const StoredRecord &role)
{
    QJsonArray ids;
    for (const QJsonValue &permission : role.value(u"permissions"_s).toArray())
        ids.append(permission.isObject() ? permission.toObject().value(u"id"_s) : permission);
    return ids;
}
