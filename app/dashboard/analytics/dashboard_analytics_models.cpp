/*
 * Turns the decoded JSON answers into plain value structs, one fromJson per struct. Numbers pass
 * through readCount, which falls back to 0, while nested objects pass through analyticsBlock,
 * which accepts an absent one but throws on a wrong kind. So an odd number costs one figure, and a
 * malformed structure costs the whole answer. DashboardAnalyticsModel and EntityAnalyticsModel are
 * the two roots; the other readers are reached through them.
 */
#include "app/dashboard/analytics/dashboard_analytics_models.h"

#include "platform/json/json_read.h"

#include <QJsonArray>

#include <stdexcept>

using namespace Qt::StringLiterals;
using dashboard_analytics::readCount;

namespace {

// The object under `key`: empty when missing or null, a throw when of another kind.
QJsonObject analyticsBlock(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    // Without this check toObject() would turn a list or a number into an empty object, and a
    // malformed answer would look like a period with no activity.
    if (!value.isObject())
        throw std::runtime_error("\"" + key.toStdString() + "\" is not an object");
    return value.toObject();
}

QString analyticsText(const QJsonObject &json, const QString &key)
{
    // Missing or unusable text becomes an empty string, so a row without a role or a name still
    // loads.
    return platform::json::toText(json.value(key)).value_or(QString());
}

qint64 analyticsCount(const QJsonObject &json, const QString &key) { return readCount(json.value(key)); }

} // namespace

qint64 dashboard_analytics::readCount(const QJsonValue &value)
{
    return platform::json::toInteger(value).value_or(0);
}

BounceAndErrorRates BounceAndErrorRates::fromJson(const QJsonObject &j)
{
    // The values are matched to the fields by position. They share one type, so a swapped pair
    // would compile and show wrong figures; keep this order the same as in the struct.
    return {analyticsCount(j, u"email_bounces"_s), analyticsCount(j, u"whatsapp_errors"_s),
            analyticsCount(j, u"otp_bounces"_s)};
}

ContactsAnalytics ContactsAnalytics::fromJson(const QJsonObject &j)
{
    return {analyticsCount(j, u"created"_s),        analyticsCount(j, u"bulk_uploads"_s),
            analyticsCount(j, u"exports"_s),        analyticsCount(j, u"assigned"_s),
            analyticsCount(j, u"moved_to_leads"_s), analyticsCount(j, u"added_to_list"_s),
            analyticsCount(j, u"emails_sent"_s),    analyticsCount(j, u"whatsapp_sent"_s),
            analyticsCount(j, u"deleted"_s)};
}

LeadsAnalytics LeadsAnalytics::fromJson(const QJsonObject &j)
{
    // Here "deleted" comes before "stage_changes"; DealsAnalytics has the two the other way round.
    return {analyticsCount(j, u"created"_s),       analyticsCount(j, u"bulk_uploads"_s),
            analyticsCount(j, u"exports"_s),       analyticsCount(j, u"assigned"_s),
            analyticsCount(j, u"moved_to_deal"_s), analyticsCount(j, u"added_to_list"_s),
            analyticsCount(j, u"deleted"_s),       analyticsCount(j, u"stage_changes"_s)};
}

DealsAnalytics DealsAnalytics::fromJson(const QJsonObject &j)
{
    return {analyticsCount(j, u"created"_s),       analyticsCount(j, u"bulk_uploads"_s),
            analyticsCount(j, u"exports"_s),       analyticsCount(j, u"assigned"_s),
            analyticsCount(j, u"added_to_list"_s), analyticsCount(j, u"emails_sent"_s),
            analyticsCount(j, u"whatsapp_sent"_s), analyticsCount(j, u"stage_changes"_s),
            analyticsCount(j, u"deleted"_s)};
}

CompanyAnalytics CompanyAnalytics::fromJson(const QJsonObject &j)
{
    return {analyticsCount(j, u"created"_s), analyticsCount(j, u"bulk_uploads"_s),
            analyticsCount(j, u"added_to_list"_s)};
}

OperationalMetrics OperationalMetrics::fromJson(const QJsonObject &j)
{
    return {analyticsCount(j, u"templates_created"_s), analyticsCount(j, u"forms_created"_s),
            analyticsCount(j, u"meetings"_s), analyticsCount(j, u"business_created"_s),
            analyticsCount(j, u"academy_clicks"_s)};
}

DashboardAnalyticsModel DashboardAnalyticsModel::fromJson(const QJsonObject &j)
{
    // A throw from one of the blocks below discards the model, so the caller gets a complete one
    // or none.
    DashboardAnalyticsModel m;
    m.totalMailsSent = analyticsCount(j, u"total_mails_sent"_s);
    m.totalWhatsappSent = analyticsCount(j, u"total_whatsapp_sent"_s);
    m.otpSent = analyticsCount(j, u"otp_sent"_s);
    m.formResponses = analyticsCount(j, u"form_responses"_s);
    m.bounceAndErrorRates = BounceAndErrorRates::fromJson(analyticsBlock(j, u"bounce_and_error_rates"_s));
    m.contactsAnalytics = ContactsAnalytics::fromJson(analyticsBlock(j, u"contacts_analytics"_s));
    m.leadsAnalytics = LeadsAnalytics::fromJson(analyticsBlock(j, u"leads_analytics"_s));
    m.dealsAnalytics = DealsAnalytics::fromJson(analyticsBlock(j, u"deals_analytics"_s));
    m.companyAnalytics = CompanyAnalytics::fromJson(analyticsBlock(j, u"company_analytics"_s));
    m.operationalMetrics = OperationalMetrics::fromJson(analyticsBlock(j, u"operational_metrics"_s));
    return m;
}

EntityRecord EntityRecord::fromJson(const QJsonValue &json)
{
    // A null row throws as well, unlike a null block, which reads as empty.
    if (!json.isObject())
        throw std::runtime_error("a leaderboard row is not an object");
    const QJsonObject j = json.toObject();
    // The id stays a raw JSON value, so numeric and text ids both pass unchanged.
    return {j.value(u"id"_s), analyticsText(j, u"business_name"_s), analyticsText(j, u"creator_name"_s),
            analyticsText(j, u"role"_s), analyticsCount(j, u"total_activity"_s)};
}

EntityPage EntityPage::fromJson(const QJsonObject &j)
{
    EntityPage page;
    page.count = analyticsCount(j, u"count"_s);
    page.totalPages = analyticsCount(j, u"total_pages"_s);
    const QJsonValue results = j.value(u"results"_s);
    // An absent list is an empty page that keeps the counts read above.
    if (results.isUndefined() || results.isNull())
        return page;
    if (!results.isArray())
        throw std::runtime_error("\"results\" is not a list");
    // Rows keep the order of the answer, and the screen numbers them by position, so the order
    // must not change here. One bad row throws away the page.
    for (const QJsonValue &row : results.toArray())
        page.results.append(EntityRecord::fromJson(row));
    return page;
}

EntityAnalyticsModel EntityAnalyticsModel::fromJson(const QJsonObject &j)
{
    // Without "businesses" the page reads as count 0, no pages and no rows, which is not an error.
    return {EntityPage::fromJson(analyticsBlock(j, u"businesses"_s))};
}
