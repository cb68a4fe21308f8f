#pragma once

// The full lead of the lead profile, read from "/records/<id>/" together with
// the linked company and contact records the loader folds in, and the lead's
// activity log from "/records/get_lead_logs/?lead_id=<id>".
//
// Text fields take any scalar in its text form; integers, booleans and
// objects must have their JSON type (or be null), else the record is
// unreadable and the reader throws std::invalid_argument.

#include "app/core/answer_reader.h"
#include "app/core/performed_by.h"
#include "app/leads/lead.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct LeadDetails {
    qint64 id = 0;
    QString name;
    std::optional<QString> lastName;
    QString email;
    std::optional<QString> emailStatus;
    QString secondaryEmail;
    QString tertiaryEmail;
    QString title;
    QString seniority;
    QString department;          // departments, department
    QString mobilePhone;
    QString corporatePhone;
    QString country;
    QString state;
    QString city;
    QString company;
    QString industry;
    QString employees;
    QString companyPhone;
    QString companyCountry;
    QString companyState;
    QString companyCity;
    QString companyAddress;
    QString personLinkedinUrl;
    QString companyLinkedinUrl;
    QString facebookUrl;
    QString twitterUrl;          // twitter_url, x_url
    QString website;
    QString technologies;
    QString stage;               // stage, lead_stage
    QString lists;
    QString keywords;
    QString seoDescription;
    QString annualRevenue;
    QString totalFunding;
    QString latestFunding;
    QString latestFundingAmount;
    QString retailLocations;     // number_of_retail_locations, retail_locations
    QString createdOn;           // created_on, createdAt
    QString updatedAt;           // updated_at, updatedAt
    std::optional<bool> deleted;
    QString deletedOn;
    QJsonArray partnerAssignments; // kept as the backend sent them
    std::optional<int> partnersCount; // a numeric text is parsed
    QString source;
    std::optional<bool> verified;     // read, never written
    std::optional<bool> isPremium;    // read, never written
    std::optional<bool> openToWork;   // read, never written
    std::optional<QJsonObject> associatedCompanyInfo; // added by the loader
    std::optional<QJsonObject> associatedContactInfo; // added by the loader
    std::optional<BusinessInfo> businessInfo;
    // The lead as the answer held it (with the records the loader folded
    // in): a field group's edit starts from it.
    StoredRecord stored;

    static LeadDetails read(AnswerReader &reader);
    // The lead an answer holds, kept as its stored record.
    static LeadDetails fromJson(const StoredRecord &answer);
    // The 48 written keys in declaration order (not `verified`, `is_premium`
    // and `open_to_work`); a key read under two names is written under the
    // first.
    platform::OrderedJsonObject toJson() const;

    friend bool operator==(const LeadDetails &, const LeadDetails &) = default;
};

// One entry of a lead's activity log.
struct LeadLog {
    QString action;
    QString timestamp;
    QJsonObject extraInfo;   // the details of the change; keys depend on the action
    PerformedBy performedBy;
    qint64 leadId = 0;
    QString leadName;
    std::optional<QString> leadEmail;

    static LeadLog read(platform::json::StrictReader &reader);
    static LeadLog fromJson(const QJsonObject &json);

    friend bool operator==(const LeadLog &, const LeadLog &) = default;
};

struct LeadLogsResponse {
    QList<LeadLog> logs; // in the order the body gives them

    // The object form {lead_id, lead_name, lead_email, total_logs, logs}; only
    // `logs` is kept. Throws std::invalid_argument when unreadable.
    static LeadLogsResponse fromJson(const QJsonObject &json);
    // The bare-list form: object elements are read, others skipped.
    static LeadLogsResponse fromList(const QJsonArray &list);
    // A body of either form; any other JSON value gives an empty log. Throws
    // std::invalid_argument when the body is not JSON or unreadable.
    static LeadLogsResponse fromBody(const QByteArray &body);

    friend bool operator==(const LeadLogsResponse &, const LeadLogsResponse &) = default;
};
