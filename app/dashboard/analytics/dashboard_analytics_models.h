#pragma once

// The two answers behind the analytics page: the activity totals of the
// business for a period, and one page of the action leaderboard.
//
// Every count reads tolerantly: a whole number or whole-number text gives its
// value, anything else (a fraction, true, a list, a missing key) gives 0.
// A nested block that is missing or null reads as all zeros; one of another
// kind makes the whole answer unreadable (the reader throws).

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

enum class DaDatePreset { day, week, month, year, all, custom };

namespace dashboard_analytics {
// The count in `value`, or 0 when it holds no whole number.
qint64 readCount(const QJsonValue &value);
} // namespace dashboard_analytics

struct BounceAndErrorRates {
    qint64 emailBounces = 0;
    qint64 whatsappErrors = 0;
    qint64 otpBounces = 0;
    static BounceAndErrorRates fromJson(const QJsonObject &json);
    bool operator==(const BounceAndErrorRates &) const = default;
};

struct ContactsAnalytics {
    qint64 created = 0, bulkUploads = 0, exports = 0, assigned = 0, movedToLeads = 0, addedToList = 0,
           emailsSent = 0, whatsappSent = 0, deleted = 0;
    static ContactsAnalytics fromJson(const QJsonObject &json);
    bool operator==(const ContactsAnalytics &) const = default;
};

struct LeadsAnalytics {
    qint64 created = 0, bulkUploads = 0, exports = 0, assigned = 0, movedToDeal = 0, addedToList = 0, deleted = 0,
           stageChanges = 0;
    static LeadsAnalytics fromJson(const QJsonObject &json);
    bool operator==(const LeadsAnalytics &) const = default;
};

struct DealsAnalytics {
    qint64 created = 0, bulkUploads = 0, exports = 0, assigned = 0, addedToList = 0, emailsSent = 0,
           whatsappSent = 0, stageChanges = 0, deleted = 0;
    static DealsAnalytics fromJson(const QJsonObject &json);
    bool operator==(const DealsAnalytics &) const = default;
};

struct CompanyAnalytics {
    qint64 created = 0, bulkUploads = 0, addedToList = 0;
    static CompanyAnalytics fromJson(const QJsonObject &json);
    bool operator==(const CompanyAnalytics &) const = default;
};

struct OperationalMetrics {
    qint64 templatesCreated = 0, formsCreated = 0, meetings = 0, businessCreated = 0, academyClicks = 0;
    static OperationalMetrics fromJson(const QJsonObject &json);
    bool operator==(const OperationalMetrics &) const = default;
};

struct DashboardAnalyticsModel {
    qint64 totalMailsSent = 0;
    qint64 totalWhatsappSent = 0;
    qint64 otpSent = 0;
    qint64 formResponses = 0;
    BounceAndErrorRates bounceAndErrorRates;
    ContactsAnalytics contactsAnalytics;
    LeadsAnalytics leadsAnalytics;
    DealsAnalytics dealsAnalytics;
    CompanyAnalytics companyAnalytics;
    OperationalMetrics operationalMetrics;

    // Throws std::runtime_error when a block is present but not an object.
    static DashboardAnalyticsModel fromJson(const QJsonObject &json);
    bool operator==(const DashboardAnalyticsModel &) const = default;
};

struct EntityRecord {
    QJsonValue id;
    QString businessName;
    QString creatorName;
    QString role;
    qint64 totalActivity = 0;
    // Throws std::runtime_error when `json` is not an object.
    static EntityRecord fromJson(const QJsonValue &json);
    bool operator==(const EntityRecord &) const = default;
};

struct EntityPage {
    qint64 count = 0;
    qint64 totalPages = 0;
    QList<EntityRecord> results;
    // Throws std::runtime_error when "results" is not a list of objects.
    static EntityPage fromJson(const QJsonObject &json);
    bool operator==(const EntityPage &) const = default;
};

struct EntityAnalyticsModel {
    EntityPage businesses;
    // Throws std::runtime_error when "businesses" is present but not an object.
    static EntityAnalyticsModel fromJson(const QJsonObject &json);
    bool operator==(const EntityAnalyticsModel &) const = default;
};
