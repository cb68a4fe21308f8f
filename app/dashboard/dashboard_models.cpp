/*
 * Turns the JSON answers of the dashboard endpoints into plain records, and the date filter into
 * query pairs. readDashboardEnvelope puts one StrictReader over the body and passes its "data"
 * object to a record's read function, which hands nested objects to dashboardSection and lists to
 * objectList. The read functions check no errors themselves: the reader is asked once, at the end
 * of the envelope, and an error there becomes an exception.
 */
#include "app/dashboard/dashboard_models.h"

#include "platform/json/strict_reader.h"

#include <QJsonArray>
#include <QJsonObject>

#include <stdexcept>

using namespace Qt::StringLiterals;
using platform::json::StrictReader;

namespace {

// A nested object read by `read`, an absent one read as an empty object.
template <typename T, typename F>
T dashboardSection(StrictReader &r, QStringView key, F read)
{
    if (auto found = r.nested({key}, read))
        return *found;
    // The fallback has a reader of its own, so each field gets what StrictReader gives for a
    // missing key, and an error noted by this second reader does not reach `r`.
    StrictReader empty{QJsonObject()};
    return read(empty);
}

} // namespace

DashboardStatsData DashboardStatsData::read(StrictReader &r)
{
    DashboardStatsData d;
    // The braces below fill the structs by position, so their order must follow the member order
    // in the header. Most members are qint64, and two swapped counts would still compile.
    d.contacts = dashboardSection<ContactStats>(r, u"contacts", [](StrictReader &c) {
        return ContactStats{c.integer64({u"total"}), c.integer64({u"new_this_week"})};
    });
    d.leads = dashboardSection<LeadStats>(r, u"leads", [](StrictReader &c) {
        return LeadStats{c.integer64({u"active"}), c.integer64({u"hot"}), c.integer64({u"new_this_week"})};
    });
    d.deals = dashboardSection<DealStats>(r, u"deals", [](StrictReader &c) {
        return DealStats{c.number({u"pipeline_value"}), c.integer64({u"pipeline_count"}), c.integer64({u"closed_count"}),
                         c.integer64({u"new_this_week"})};
    });
    d.companies = dashboardSection<CompanyStats>(r, u"companies", [](StrictReader &c) {
        return CompanyStats{c.integer64({u"total"}), c.integer64({u"new_this_week"})};
    });
    return d;
}

DealPipelineData DealPipelineData::read(StrictReader &r)
{
    DealPipelineData d;
    d.funnel = r.objectList({u"funnel"}, [](StrictReader &f) {
        PipelineFunnel stage;
        stage.stageGroup = f.text({u"stage_group"});
        // The entries are not held to being strings: a number 3 becomes "3", and a value with no
        // text form becomes an empty entry instead of being dropped.
        for (const QJsonValue &name : f.array({u"stages"}))
            stage.stages.append(name.isString() ? name.toString() : name.toVariant().toString());
        stage.count = f.integer64({u"count"});
        stage.totalAmount = f.number({u"total_amount"});
        stage.percentage = f.number({u"percentage"});
        return stage;
    });
    d.summary = dashboardSection<PipelineSummary>(r, u"summary", [](StrictReader &s) {
        PipelineSummary summary;
        summary.totalDeals = s.integer64({u"total_deals"});
        summary.totalValue = s.number({u"total_value"});
        summary.conversionRate = s.number({u"conversion_rate"});
        summary.avgDealSize = s.number({u"avg_deal_size"});
        // These three stay optional, so a count that was not sent can be told from a count of
        // zero.
        summary.closedWon = s.optInteger64({u"closed_won"});
        summary.closedLost = s.optInteger64({u"closed_lost"});
        summary.inPipeline = s.optInteger64({u"in_pipeline"});
        return summary;
    });
    return d;
}

ContactSourcesData ContactSourcesData::read(StrictReader &r)
{
    ContactSourcesData d;
    d.sources = r.objectList({u"sources"}, [](StrictReader &s) {
        return ContactSource{s.text({u"source"}), s.integer64({u"count"})};
    });
    d.totalContacts = r.integer64({u"total_contacts"});
    return d;
}

TeamMember TeamMember::read(StrictReader &r)
{
    TeamMember m;
    m.id = r.integer64({u"id"});
    m.name = r.text({u"name"});
    m.email = r.text({u"email"});
    // The keys of a team row are camelCase, unlike the snake_case of the other records, and must
    // stay spelled this way.
    m.leads = r.integer64({u"leads"});
    m.dealsCreated = r.integer64({u"dealsCreated"});
    m.dealsWon = r.integer64({u"dealsWon"});
    m.winRate = r.number({u"winRate"});
    return m;
}

TeamPerformanceData TeamPerformanceData::read(StrictReader &r)
{
    TeamPerformanceData d;
    d.teamPerformance = r.objectList({u"team_performance"}, &TeamMember::read);
    d.totalTeamMembers = r.integer64({u"total_team_members"});
    return d;
}

template <typename T>
T readDashboardEnvelope(const QJsonObject &body, T (*read)(StrictReader &))
{
    StrictReader envelope(body);
    // The value is discarded, so "data" is read whether it is true or false.
    envelope.boolean({u"success"});
    T data = dashboardSection<T>(envelope, u"data", read);
    if (!envelope.ok())
        throw std::invalid_argument(envelope.error().toStdString());
    return data;
}

// The template's body is visible only in this file, so each record type needs its instantiation
// here; a new one without it fails at link time.
template DashboardStatsData readDashboardEnvelope(const QJsonObject &, DashboardStatsData (*)(StrictReader &));
template DealPipelineData readDashboardEnvelope(const QJsonObject &, DealPipelineData (*)(StrictReader &));
template ContactSourcesData readDashboardEnvelope(const QJsonObject &, ContactSourcesData (*)(StrictReader &));
template TeamPerformanceData readDashboardEnvelope(const QJsonObject &, TeamPerformanceData (*)(StrictReader &));

QList<std::pair<QString, QString>> DashboardDateFilter::queryParams() const
{
    // This check also guards the dereferences below, since an active filter has both dates.
    // January 2025 gives startDate=2025-01-01, endDate=2025-01-31, type=month; the label is not
    // sent.
    if (!isActive())
        return {};
    return {{u"startDate"_s, startDate->toString(u"yyyy-MM-dd"_s)},
            {u"endDate"_s, endDate->toString(u"yyyy-MM-dd"_s)},
            {u"type"_s, type}};
}
