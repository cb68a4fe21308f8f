#pragma once

// What the lead finder reads from the backend: search runs, the people a run
// found, the status of a running search, the settings and the schedules; and
// the in-memory grouping of a run's people by company.
//
// The readers are strict about JSON types: a number sent as text, a text sent
// as a number, or a fraction where an integer belongs makes fromJson throw
// std::invalid_argument, which the callers' failure paths handle.

#include "app/core/stored_record.h"
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace platform::json {
class StrictReader;
}

struct FindLeadsRunModel
{
    qint64 id = 0;
    QString scheduleName;
    QString userIcpName;
    QString trigger; // "scheduled" for a run a schedule started
    QString searchQuery;
    int companiesFound = 0;
    int peopleFound = 0;
    int leadsCount = 0;
    int emailsEnriched = 0;
    int creditsUsed = 0;
    QString status;
    QDateTime createdOn;

    static FindLeadsRunModel read(platform::json::StrictReader &reader);
    static FindLeadsRunModel fromJson(const QJsonObject &json);
    bool operator==(const FindLeadsRunModel &) const = default;
};

struct FindLeadsRunLeadModel
{
    qint64 id = 0;
    QString name;
    QString jobTitle;
    QString email;
    QString linkedinUrl;
    QString companyName;
    QString website;
    QString companyIndustry;
    QString companyCity;
    QString companyCountry;
    QString source;
    bool emailOutreached = false;
    bool linkedinOutreached = false;

    static FindLeadsRunLeadModel read(platform::json::StrictReader &reader);
    static FindLeadsRunLeadModel fromJson(const QJsonObject &json);
    bool operator==(const FindLeadsRunLeadModel &) const = default;
};

struct FindRunStatusModel
{
    QString status; // "completed" and "failed" end a search
    QString currentStep;
    int companiesFound = 0;
    int peopleFound = 0;
    int leadsCount = 0;
    QString error;

    bool isFinished() const;
    static FindRunStatusModel fromJson(const QJsonObject &json);
    bool operator==(const FindRunStatusModel &) const = default;
};

struct FindLeadsSettingsModel
{
    int id = 0;
    bool emailNotify = false;
    QString recipients;
    int threshold = 1;
    bool slackAlerts = false;
    bool askBeforeOutreach = false;
    QString defaultSequence;
    bool pushToDeals = false;
    int apolloPeoplePerCompany = 1;
    int linkedinPeoplePerCompany = 1;
    int leadsPerRun = 5;
    bool emailEnrichEnabled = false;
    std::optional<int> emailEnrichLimit; // none: no limit
    bool hasOutreachPassword = false;

    static FindLeadsSettingsModel fromJson(const QJsonObject &json);
    bool operator==(const FindLeadsSettingsModel &) const = default;
};

struct FindLeadsScheduleModel
{
    // The schedule as the answer held it: an edit's body starts from it.
    StoredRecord stored;
    qint64 id = 0;
    QString name;
    QString prompt;
    qint64 userIcp = 0;
    QString userIcpName;
    QString frequency;
    QString day;
    QString runTime;
    qint64 cap = 0;
    QString destination;
    std::optional<qint64> assignee;
    bool notify = false;
    bool active = false;
    std::optional<QDateTime> lastRunAt;
    qint64 lastFound = 0;
    QDateTime createdOn;
    QDateTime updatedAt;

    // The schedule of an answer, which it keeps as its stored record.
    static FindLeadsScheduleModel fromJson(const StoredRecord &answer);
    FindLeadsScheduleModel copyWith(bool isActive) const;
    bool operator==(const FindLeadsScheduleModel &) const = default;
};

Q_DECLARE_METATYPE(FindLeadsRunModel)
Q_DECLARE_METATYPE(FindLeadsScheduleModel)

// One company of a run's people; "—" names the people without a company.
struct LeadsCompanyGroup
{
    QString name;
    QString industry;
    QString city;
    QString country;
    QString website;
    QList<FindLeadsRunLeadModel> leads;
};

// The people grouped by company name (exact text), groups in the order their
// name first appears, people in list order.
QList<LeadsCompanyGroup> groupLeadsByCompany(const QList<FindLeadsRunLeadModel> &leads);

// A run's leads answer: a JSON list of lead objects. Throws
// std::runtime_error when the body is not JSON, not a list, or holds
// something other than a lead object.
QList<FindLeadsRunLeadModel> readRunLeads(const QByteArray &body);
