#pragma once

#include "app/core/stored_record.h"

// The client business accounts: one account with its login user, and one
// page of accounts as the list endpoint answers it. Every reader is
// tolerant: a missing or null key never fails.

#include "app/partners/member_fields.h"

#include "platform/json/ordered_json.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct BusinessUser : MemberUserFields {
    static BusinessUser fromJson(const QJsonObject &json);
    platform::OrderedJsonObject toJson() const;
    friend bool operator==(const BusinessUser &, const BusinessUser &) = default;
};

struct Business {
    qint64 id = 0;
    BusinessUser user;
    QString address;
    QString city;
    QString country;
    QString state;
    QString followUpStatus;
    QString businessName;
    std::optional<QString> zipCode;
    QString status;
    bool isActive = false;
    QString emailOpenStatus;
    std::optional<QString> linkedinUrl;
    std::optional<QString> facebookUrl;
    std::optional<QString> websiteUrl;
    std::optional<QString> xTwitterUrl;
    QString createdOn;
    QString updatedAt;
    qint64 assignedLeadsCount = 0;

    // The account as the server sent it; an edit sends what the user left
    // alone from it.
    StoredRecord stored;

    // Read from the record an answer carried, which it keeps as `stored`.
    static Business fromJson(const StoredRecord &answer);
    // Keys in the backend's order; `follow_up_status` is not written and
    // empty optional fields are written as null.
    platform::OrderedJsonObject toJson() const;
    friend bool operator==(const Business &, const Business &) = default;
};

struct BusinessModel {
    qint64 totalData = 0;
    std::optional<QString> next;
    QList<Business> results;

    static BusinessModel fromJson(const QJsonObject &json);
    // Another page may follow: a full page of 20 came, or `next` names one.
    bool hasMoreAfter(int pageSize = 20) const;
};

// The active flag of a raw `status` value: true, "1", "active" (any case)
// or a non-zero number; otherwise the trimmed status text reading "active".
bool businessStatusIsActive(const QJsonValue &status);
