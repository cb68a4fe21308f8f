#pragma once

// The role records, read strictly: an "id" is a JSON integer or null and
// "name", "codename" and "model" are texts or null. Any other type makes the
// read throw std::runtime_error, which fails the whole answer.

#include "app/core/stored_record.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct PermissionModel {
    qint64 id = 0;
    QString codename;
    QString name;

    static PermissionModel fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    friend bool operator==(const PermissionModel &, const PermissionModel &) = default;
};

struct RoleModel {
    qint64 id = 0;
    QString name;
    QList<PermissionModel> permissions;
    QJsonArray widgets; // carried unread
    // The role as the server sent it: an edit's save starts from it.
    StoredRecord stored;

    // Read from the record an answer carried, which it keeps as `stored`.
    static RoleModel fromJson(const StoredRecord &answer);
    QJsonObject toJson() const;
    friend bool operator==(const RoleModel &, const RoleModel &) = default;
};

struct RoleListModel {
    QList<RoleModel> results;
    std::optional<qint64> count;
    std::optional<QString> next;

    static RoleListModel fromJson(const QJsonObject &json);
};

struct ContentType {
    qint64 id = 0;
    QString model;

    static ContentType fromJson(const QJsonObject &json);
    friend bool operator==(const ContentType &, const ContentType &) = default;
};

struct AvailablePermission {
    qint64 id = 0;
    ContentType contentType;
    QString name;
    QString codename;

    static AvailablePermission fromJson(const QJsonObject &json);
    friend bool operator==(const AvailablePermission &, const AvailablePermission &) = default;
};

// The ids of a stored role's permissions, in its order and as they came:
// what a save sends for permissions the user left alone.
QJsonArray storedPermissionIds(const StoredRecord &role);

// Roles the backend keeps for itself: shown, never selected or deleted in
// bulk ("admin", "master", "partner", "sub-admin", in any letter case).
bool isSystemRoleName(const QString &name);
