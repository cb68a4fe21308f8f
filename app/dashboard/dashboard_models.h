#pragma once

// The dashboard's records: headline statistics, the deal pipeline funnel,
// contact sources and team performance rows, each read from the "data" of
// the dashboard endpoints' {"success", "data"} envelope; and the date filter
// every dashboard request carries.

#include <QDate>
#include <QMetaType>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class QJsonObject;
namespace platform::json {
class StrictReader;
}

struct ContactStats {
    qint64 total = 0;
    qint64 newThisWeek = 0;
    friend bool operator==(const ContactStats &, const ContactStats &) = default;
};
struct LeadStats {
    qint64 active = 0;
    qint64 hot = 0;
    qint64 newThisWeek = 0;
    friend bool operator==(const LeadStats &, const LeadStats &) = default;
};
struct DealStats {
    double pipelineValue = 0;
    qint64 pipelineCount = 0;
    qint64 closedCount = 0;
    qint64 newThisWeek = 0;
    friend bool operator==(const DealStats &, const DealStats &) = default;
};
struct CompanyStats {
    qint64 total = 0;
    qint64 newThisWeek = 0;
    friend bool operator==(const CompanyStats &, const CompanyStats &) = default;
};

struct DashboardStatsData {
    ContactStats contacts;
    LeadStats leads;
    DealStats deals;
    CompanyStats companies;
    static DashboardStatsData read(platform::json::StrictReader &r);
    friend bool operator==(const DashboardStatsData &, const DashboardStatsData &) = default;
};

struct PipelineFunnel {
    QString stageGroup;
    QStringList stages;
    qint64 count = 0;
    double totalAmount = 0;
    double percentage = 0; // 0 to 100
    friend bool operator==(const PipelineFunnel &, const PipelineFunnel &) = default;
};

struct PipelineSummary {
    qint64 totalDeals = 0;
    double totalValue = 0;
    double conversionRate = 0;
    double avgDealSize = 0;
    std::optional<qint64> closedWon, closedLost, inPipeline;
    friend bool operator==(const PipelineSummary &, const PipelineSummary &) = default;
};

struct DealPipelineData {
    QList<PipelineFunnel> funnel;
    PipelineSummary summary;
    static DealPipelineData read(platform::json::StrictReader &r);
    friend bool operator==(const DealPipelineData &, const DealPipelineData &) = default;
};

struct ContactSource {
    QString source;
    qint64 count = 0;
    friend bool operator==(const ContactSource &, const ContactSource &) = default;
};

struct ContactSourcesData {
    QList<ContactSource> sources;
    qint64 totalContacts = 0;
    static ContactSourcesData read(platform::json::StrictReader &r);
    friend bool operator==(const ContactSourcesData &, const ContactSourcesData &) = default;
};

struct TeamMember {
    qint64 id = 0;
    QString name;
    QString email;
    qint64 leads = 0;
    qint64 dealsCreated = 0;
    qint64 dealsWon = 0;
    double winRate = 0; // 0 to 100
    static TeamMember read(platform::json::StrictReader &r);
    friend bool operator==(const TeamMember &, const TeamMember &) = default;
};

struct TeamPerformanceData {
    QList<TeamMember> teamPerformance;
    qint64 totalTeamMembers = 0;
    static TeamPerformanceData read(platform::json::StrictReader &r);
};

// The "data" of a dashboard answer read by `read`; throws
// std::invalid_argument when a field has the wrong kind.
template <typename T>
T readDashboardEnvelope(const QJsonObject &body, T (*read)(platform::json::StrictReader &));

// The filter of every dashboard request: a week, month, year or custom range.
struct DashboardDateFilter {
    QString type; // "week", "month", "year", "custom"; empty: no filter
    std::optional<QDate> startDate;
    std::optional<QDate> endDate;
    QString label = QStringLiteral("Default");

    bool isActive() const { return !type.isEmpty() && startDate && endDate; }
    // startDate, endDate (yyyy-MM-dd) and type; empty when not active.
    QList<std::pair<QString, QString>> queryParams() const;

    friend bool operator==(const DashboardDateFilter &, const DashboardDateFilter &) = default;
};
Q_DECLARE_METATYPE(DashboardDateFilter)
