#pragma once

// The activity log of one company and the saved lists that hold companies.
// Readers throw std::invalid_argument on a value of the wrong kind where the
// kind is enforced; the saved-list integers are read tolerantly and never
// fail.

#include "app/core/performed_by.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct CompanyLog {
    QString action;
    QString timestamp;
    QJsonObject extraInfo;
    PerformedBy performedBy;
    QString companyName;

    static CompanyLog fromJson(const QJsonObject &json);
    friend bool operator==(const CompanyLog &, const CompanyLog &) = default;
};

struct CompanyLogsResponse {
    QList<CompanyLog> logs;

    static CompanyLogsResponse fromJson(const QJsonObject &json);
    friend bool operator==(const CompanyLogsResponse &, const CompanyLogsResponse &) = default;
};

struct CompanyList {
    qint64 id = 0;
    QString name;
    std::optional<QString> description;
    qint64 recordCount = 0;
    std::optional<QString> createdOn;
    std::optional<QString> updatedAt;
    std::optional<QString> createdByName;

    static CompanyList fromJson(const QJsonObject &json);
    friend bool operator==(const CompanyList &, const CompanyList &) = default;
};

struct CompanyListResponse {
    qint64 count = 0;
    std::optional<QString> next;
    QList<CompanyList> results;

    static CompanyListResponse fromJson(const QJsonObject &json);
};

struct CompanyRecordData {
    qint64 id = 0;
    std::optional<QString> str;
    std::optional<QString> companyName;
    std::optional<QString> website;
    std::optional<QString> contactPerson;
    std::optional<QString> email;

    static CompanyRecordData fromJson(const QJsonObject &json);
    friend bool operator==(const CompanyRecordData &, const CompanyRecordData &) = default;
};

struct CompanyListRecord {
    qint64 id = 0;
    qint64 objectId = 0;
    std::optional<CompanyRecordData> recordData;
    std::optional<QString> addedAt;

    static CompanyListRecord fromJson(const QJsonObject &json);
    friend bool operator==(const CompanyListRecord &, const CompanyListRecord &) = default;
};

struct CompanyListDetail {
    qint64 id = 0;
    qint64 business = 0;
    QString listName;
    std::optional<QString> listDescription;
    qint64 sourceModel = 0;
    std::optional<qint64> sourceModelDisplayId;
    qint64 createdBy = 0;
    std::optional<QString> createdByName;
    std::optional<QString> createdOn;
    std::optional<QString> updatedAt;
    QList<CompanyListRecord> listRecords;

    static CompanyListDetail fromJson(const QJsonObject &json);
    friend bool operator==(const CompanyListDetail &, const CompanyListDetail &) = default;
};

// The saved lists' integer: an integer as it is, else its text parsed as a
// whole number; 0 for anything else. Never fails.
qint64 companyListInteger(const QJsonValue &value);
