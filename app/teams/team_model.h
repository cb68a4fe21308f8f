#pragma once

// The team member records: one row of the member list with its status
// counts, the paged envelope of that list, and one member's details with its
// nested user.

#include "app/partners/member_fields.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct StatusCounts {
    int willingToMeet = 0;
    int notStarted = 0;
    int inProgress = 0;

    static StatusCounts fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    friend bool operator==(const StatusCounts &, const StatusCounts &) = default;
};

struct Team : MemberRowFields {
    int leadsCount = 0;
    int dealsCount = 0;
    StatusCounts statusCounts;

    static Team fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    friend bool operator==(const Team &, const Team &) = default;
};

struct TeamsModel {
    int totalData = 0;
    std::optional<QString> next;
    QList<Team> results;

    static TeamsModel fromJson(const QJsonObject &json);
};

struct TeamUser : MemberUserFields {
    static TeamUser fromJson(const QJsonObject &json);
    friend bool operator==(const TeamUser &, const TeamUser &) = default;
};

struct TeamDetails : MemberPlaceFields {
    qint64 id = 0;
    TeamUser user;
    QString createdOn;
    QString updatedAt;
    std::optional<int> leadsCount;
    std::optional<QJsonObject> statusCounts;
    // The keys of "status_counts" in the order the answer wrote them (a
    // parsed object keeps its keys sorted); the profile lists them so.
    QStringList statusOrder;
    bool ndaConfirmed = false;
    std::optional<qint64> group;

    // Read from the record an answer carried, which it keeps as `stored`.
    static TeamDetails fromJson(const StoredRecord &answer);
    friend bool operator==(const TeamDetails &, const TeamDetails &) = default;
};

// A business account the member form or the bulk assignment picks: its id
// as the backend gives it and its name.
struct TeamBusinessPick {
    QString id;
    QString name;
    friend bool operator==(const TeamBusinessPick &, const TeamBusinessPick &) = default;
};

// The pick's id as a whole number (64-bit), for the pickers that hand it on;
// 0 when it is not one.
qint64 teamBusinessPickId(const TeamBusinessPick &pick);
