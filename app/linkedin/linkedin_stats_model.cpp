#include "app/linkedin/linkedin_stats_model.h"

#include <QJsonArray>

#include <cmath>

using namespace Qt::StringLiterals;

qint64 LinkedinStatsModel::toInt(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Converting NaN or an infinity to an integer is undefined in C++, so the finite check has
        // to come before the cast.
        return std::isfinite(number) ? qint64(std::trunc(number)) : 0;
    }
    if (value.isString()) {
        bool ok = false;
        // Read as a double first, so " 12.9 " gives 12, "-3.7" gives -3 and "1e3" gives 1000;
        // blank text fails the parse and gives 0.
        const double number = value.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(number) ? qint64(std::trunc(number)) : 0;
    }
    return 0;
}

double LinkedinStatsModel::toDouble(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        // Keeps the fraction, and a text such as "inf" ends as 0.0, so it can't put an infinite
        // rate into the model.
        return ok && std::isfinite(number) ? number : 0.0;
    }
    return 0.0;
}

namespace {

// An object, or an empty one for missing and null; anything else breaks the shape.
QJsonObject objectAt(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    if (value.isNull() || value.isUndefined())
        return {};
    // The message starts with the key, for example "conversion: expected an object".
    if (!value.isObject())
        throw LinkedinStatsReadError(QString(key.toString() + u": expected an object"_s).toStdString());
    return value.toObject();
}

} // namespace

LinkedinStatsModel LinkedinStatsModel::fromJson(const QJsonObject &json)
{
    LinkedinStatsModel s;
    s.totalLeads = toInt(json.value(u"total_leads"));
    const QJsonObject c = objectAt(json, u"conversion");
    s.conversion.totalLeads = toInt(c.value(u"total_leads"));
    s.conversion.commented = toInt(c.value(u"commented"));
    s.conversion.commentedRate = toDouble(c.value(u"commented_rate"));
    s.conversion.invited = toInt(c.value(u"invited"));
    s.conversion.invitedRate = toDouble(c.value(u"invited_rate"));
    s.conversion.connected = toInt(c.value(u"connected"));
    s.conversion.connectedRate = toDouble(c.value(u"connected_rate"));
    s.conversion.messaged = toInt(c.value(u"messaged"));
    s.conversion.messagedRate = toDouble(c.value(u"messaged_rate"));
    s.conversion.replied = toInt(c.value(u"replied"));
    s.conversion.repliedRate = toDouble(c.value(u"replied_rate"));
    s.conversion.meetingBooked = toInt(c.value(u"meeting_booked"));
    s.conversion.meetingBookedRate = toDouble(c.value(u"meeting_booked_rate"));
    s.conversion.crmSynced = toInt(c.value(u"crm_synced"));
    s.conversion.crmSyncedRate = toDouble(c.value(u"crm_synced_rate"));

    const QJsonObject d = objectAt(json, u"score_distribution");
    // Looked up inside d: a missing score_distribution gives an empty d, then an empty b, and so
    // four zero buckets.
    const QJsonObject b = objectAt(d, u"buckets");
    // Filled by position, so the order must match the fields of ScoreBucketsModel: low, medium,
    // high, hot.
    s.scoreDistribution.buckets = {toInt(b.value(u"low")), toInt(b.value(u"medium")), toInt(b.value(u"high")),
                                   toInt(b.value(u"hot"))};
    s.scoreDistribution.average = toDouble(d.value(u"average"));

    const QJsonObject r = objectAt(json, u"recent_activity");
    s.recentActivity = {toInt(r.value(u"new_leads_7d")), toInt(r.value(u"connected_7d")),
                        toInt(r.value(u"replied_7d"))};

    const QJsonValue trend = json.value(u"daily_leads_trend");
    // A trend that is not a list is skipped and leaves dailyLeadsTrend empty; the throws below
    // concern entries inside a list.
    if (trend.isArray()) {
        for (const QJsonValue &entry : trend.toArray()) {
            // A null entry keeps its place as a blank day with an empty date and count 0, so later
            // entries don't shift.
            if (entry.isNull()) {
                s.dailyLeadsTrend.append(DailyLeadsTrendModel());
                continue;
            }
            if (!entry.isObject())
                throw LinkedinStatsReadError("daily_leads_trend: expected objects");
            const QJsonObject o = entry.toObject();
            const QJsonValue date = o.value(u"date");
            // A missing or null date is accepted and becomes an empty text, but a number or an
            // object throws.
            if (!date.isNull() && !date.isUndefined() && !date.isString())
                throw LinkedinStatsReadError("daily_leads_trend: date must be a text");
            s.dailyLeadsTrend.append({date.toString(), toInt(o.value(u"count"))});
        }
    }
    const QJsonValue hot = json.value(u"hot_leads");
    if (hot.isArray()) {
        const QJsonArray list = hot.toArray();
        s.hotLeads.reserve(list.size());
        for (const QJsonValue &entry : list) {
            // Stricter than the trend: a null entry throws here too, since null is not an object.
            if (!entry.isObject())
                throw LinkedinStatsReadError("hot_leads: expected objects");
            s.hotLeads.append(LinkedinLeadModel::fromJson(entry.toObject()));
        }
    }
    return s;
}
