// The dashboard: headline statistics, the deal pipeline funnel, contact
// sources and team performance, computed from the seeded records and
// narrowed by `startDate` / `endDate`, each as {"success": true, "data": …}.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <QJsonArray>
#include <QMap>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Whether `record`'s creation day lies in the asked range (both ends whole).
bool dashboardInRange(const QJsonObject &record, const RecordedRequest &request)
{
    // Cuts "2024-03-01T09:00:00Z" down to "2024-03-01". Zero-padded ISO days sort as text in date
    // order, so no date parsing is needed, but the bounds must come in the same form.
    const QString day = record.value(QStringLiteral("created_on")).toString().left(10);
    const QString start = request.queryValue(QStringLiteral("startDate"));
    const QString end = request.queryValue(QStringLiteral("endDate"));
    // An absent bound leaves that side open. A record without created_on has an empty day, which
    // sorts before any start: it drops out when startDate is given and stays when only endDate is.
    if (!start.isEmpty() && day < start)
        return false;
    if (!end.isEmpty() && day > end)
        return false;
    return true;
}

// Keeps the stored order, which the team performance route relies on when it hands out deals by
// position. A collection that does not exist yields an empty list.
QList<QJsonObject> dashboardRecords(const SampleData &data, const QString &collection, const RecordedRequest &request)
{
    QList<QJsonObject> out;
    for (const QJsonObject &record : data.collections.value(collection).records) {
        if (dashboardInRange(record, request))
            out.append(record);
    }
    return out;
}

// Counts a rolling seven days back from now, to the second, not a calendar week. It gets the list
// already narrowed by the request, so an endDate more than a week ago gives 0.
qint64 dashboardNewThisWeek(const QList<QJsonObject> &records)
{
    // Compared as text with created_on, so both must be UTC in the same ISO format; another offset
    // would be compared by its digits and not by its instant.
    const QString since = QDateTime::currentDateTimeUtc().addDays(-7).toString(Qt::ISODate);
    qint64 n = 0;
    for (const QJsonObject &r : records)
        n += r.value(QStringLiteral("created_on")).toString() >= since ? 1 : 0;
    return n;
}

// All four dashboard routes answer through here, and a range without records is still a success,
// with zeros or empty lists.
Answer dashboardAnswer(const QJsonObject &data)
{
    return Answer::json(QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("data"), data}});
}

// The names returned must match the groups list of the funnel route letter for letter; a group
// missing there would be counted in total_deals but shown in no row.
QString dashboardStageGroup(const QString &stage)
{
    if (stage == QStringLiteral("prospecting"))
        return QStringLiteral("New Deals");
    if (stage == QStringLiteral("proposal"))
        return QStringLiteral("Proposal");
    if (stage == QStringLiteral("negotiation"))
        return QStringLiteral("Negotiation");
    if (stage == QStringLiteral("won") || stage == QStringLiteral("lost"))
        return QStringLiteral("Closed Deals");
    // Any other stage lands here, including an empty or unknown one, so no deal is lost from the
    // funnel.
    return QStringLiteral("Qualified");
}

} // namespace

void registerDashboardRoutes(SampleServer &server, SampleData &data)
{
    server.handleSignedIn("GET", QStringLiteral("/dashboard/stats/"), [&data](const RecordedRequest &request, int) {
        const auto contacts = dashboardRecords(data, QStringLiteral("contacts"), request);
        // The leads are kept in the collection named "records".
        const auto leads = dashboardRecords(data, QStringLiteral("records"), request);
        const auto deals = dashboardRecords(data, QStringLiteral("deals"), request);
        const auto companies = dashboardRecords(data, QStringLiteral("companies"), request);
        double pipelineValue = 0;
        qint64 open = 0, closed = 0;
        for (const QJsonObject &deal : deals) {
            const QString stage = deal.value(QStringLiteral("deal_stage")).toString();
            // Only open deals add to the pipeline value. Deals of 1000 in prospecting, 5000 won
            // and 2000 in negotiation give a value of 3000, two open and one closed.
            if (stage == QStringLiteral("won") || stage == QStringLiteral("lost")) {
                ++closed;
            } else {
                ++open;
                pipelineValue += deal.value(QStringLiteral("deal_amount")).toDouble();
            }
        }
        qint64 hot = 0;
        // No field marks a lead as hot; every id divisible by 4 counts, so ids 1 to 8 give two, 4
        // and 8.
        for (const QJsonObject &lead : leads)
            hot += lead.value(QStringLiteral("id")).toInt() % 4 == 0 ? 1 : 0;
        return dashboardAnswer(QJsonObject{
            {QStringLiteral("contacts"), QJsonObject{{QStringLiteral("total"), qint64(contacts.size())},
                                                     {QStringLiteral("new_this_week"), dashboardNewThisWeek(contacts)}}},
            {QStringLiteral("leads"), QJsonObject{{QStringLiteral("active"), qint64(leads.size())},
                                                  {QStringLiteral("hot"), hot},
                                                  {QStringLiteral("new_this_week"), dashboardNewThisWeek(leads)}}},
            {QStringLiteral("deals"), QJsonObject{{QStringLiteral("pipeline_value"), pipelineValue},
                                                  {QStringLiteral("pipeline_count"), open},
                                                  {QStringLiteral("closed_count"), closed},
                                                  {QStringLiteral("new_this_week"), dashboardNewThisWeek(deals)}}},
            {QStringLiteral("companies"), QJsonObject{{QStringLiteral("total"), qint64(companies.size())},
                                                      {QStringLiteral("new_this_week"), dashboardNewThisWeek(companies)}}},
        });
    });

    server.handleSignedIn("GET", QStringLiteral("/dashboard-deal-pipeline/pipeline-funnel/"),
                          [&data](const RecordedRequest &request, int) {
        const auto deals = dashboardRecords(data, QStringLiteral("deals"), request);
        // This list sets the order of the rows. The maps below sort their keys by name, which
        // would put "Closed Deals" first.
        const QStringList groups{QStringLiteral("New Deals"), QStringLiteral("Qualified"), QStringLiteral("Proposal"),
                                 QStringLiteral("Negotiation"), QStringLiteral("Closed Deals")};
        QMap<QString, std::pair<qint64, double>> totals;
        QMap<QString, QStringList> stages;
        for (const QJsonObject &deal : deals) {
            const QString stage = deal.value(QStringLiteral("deal_stage")).toString();
            const QString group = dashboardStageGroup(stage);
            // The first access to a group creates its pair as 0 and 0.0, so no setup is needed.
            totals[group].first += 1;
            totals[group].second += deal.value(QStringLiteral("deal_amount")).toDouble();
            // Lists each stage once, in the order first met: won, lost, won gives won, lost.
            if (!stages[group].contains(stage))
                stages[group].append(stage);
        }
        QJsonArray funnel;
        for (const QString &group : groups) {
            // value() returns zeros for a group without deals, so all five rows are sent even for
            // an empty range.
            const auto [count, amount] = totals.value(group);
            // The percentage is a share of the number of deals, not of their amount: 3 of 12 deals
            // is 25. The test for an empty list avoids dividing zero by zero.
            funnel.append(QJsonObject{{QStringLiteral("stage_group"), group},
                                      {QStringLiteral("stages"), QJsonArray::fromStringList(stages.value(group))},
                                      {QStringLiteral("count"), count},
                                      {QStringLiteral("total_amount"), amount},
                                      {QStringLiteral("percentage"), deals.isEmpty() ? 0.0 : 100.0 * double(count) / double(deals.size())}});
        }
        return dashboardAnswer(QJsonObject{{QStringLiteral("funnel"), funnel},
                                           {QStringLiteral("summary"), QJsonObject{{QStringLiteral("total_deals"), qint64(deals.size())}}}});
    });

    server.handleSignedIn("GET", QStringLiteral("/dashboard/contact-sources/"), [&data](const RecordedRequest &request, int) {
        const auto contacts = dashboardRecords(data, QStringLiteral("contacts"), request);
        // The seeded contacts spread over the known sources, one unknown and LinkedIn.
        static const char *sources[] = {"manual", "bulk upload", "form", "gmail", "LinkedIn", "others"};
        QMap<int, qint64> counts;
        // The source is derived from the id and not read from the contact: id 7 gives 1, "bulk
        // upload", and id 6 gives 0, "manual". The 6 here and in the loop below must equal the
        // length of the sources list.
        for (const QJsonObject &contact : contacts)
            counts[contact.value(QStringLiteral("id")).toInt() % 6] += 1;
        QJsonArray list;
        for (int i = 0; i < 6; ++i) {
            // Sources without contacts in the range are left out, unlike the empty groups of the
            // funnel.
            if (counts.value(i) > 0)
                list.append(QJsonObject{{QStringLiteral("source"), QString::fromLatin1(sources[i])},
                                        {QStringLiteral("count"), counts.value(i)}});
        }
        return dashboardAnswer(QJsonObject{{QStringLiteral("sources"), list},
                                           {QStringLiteral("total_contacts"), qint64(contacts.size())}});
    });

    server.handleSignedIn("GET", QStringLiteral("/dashboard/team-performance/"), [&data](const RecordedRequest &request, int) {
        static const char *first[] = {"Asha", "Bruno", "Chen", "Dara", "Elena", "Farid", "Greta", "Hiro", "Ines", "Jonas"};
        static const char *last[] = {"Rao", "Silva", "Wei", "Okafor", "Petrova"};
        const auto deals = dashboardRecords(data, QStringLiteral("deals"), request);
        QList<QJsonObject> rows;
        // The 25 members are made up on each request and not read from the stored users.
        for (int i = 0; i < 25; ++i) {
            qint64 created = 0, won = 0;
            // Deals are dealt out in turn by their position in the narrowed list. With 60 deals,
            // member 0 gets positions 0, 25 and 50, and member 10 gets 10 and 35. A different date
            // range can therefore move a deal to another member.
            for (qsizetype d = i; d < deals.size(); d += 25) {
                ++created;
                won += deals.at(d).value(QStringLiteral("deal_stage")).toString() == QStringLiteral("won") ? 1 : 0;
            }
            // Both name lists repeat within ten steps, so members 0 and 10 are both Asha Rao and
            // only id and email tell them apart. The leads figure depends on i alone, between 3
            // and 22, and ignores the date range. A member without deals gets a winRate of 0
            // instead of a division by zero.
            rows.append(QJsonObject{{QStringLiteral("id"), 100 + i},
                                    {QStringLiteral("name"), QStringLiteral("%1 %2").arg(QString::fromLatin1(first[i % 10]),
                                                                                          QString::fromLatin1(last[i % 5]))},
                                    {QStringLiteral("email"), QStringLiteral("member%1@rivevad.local").arg(i + 1)},
                                    {QStringLiteral("leads"), 3 + (i * 7) % 20},
                                    {QStringLiteral("dealsCreated"), created},
                                    {QStringLiteral("dealsWon"), won},
                                    {QStringLiteral("winRate"), created == 0 ? 0.0 : 100.0 * double(won) / double(created)}});
        }
        bool ok = false;
        int page = request.queryValue(QStringLiteral("page")).toInt(&ok);
        // Missing, non-numeric, zero or negative values fall back to page 1, and to 20 rows below.
        page = ok && page > 0 ? page : 1;
        int size = request.queryValue(QStringLiteral("page_size")).toInt(&ok);
        size = ok && size > 0 ? size : 20;
        QJsonArray slice;
        // The page number is widened before multiplying, so a very large one does not overflow
        // int. With the default size, page 2 holds rows 20 to 24, and page 3 is empty while the
        // total stays 25.
        for (qsizetype i = qsizetype(page - 1) * size; i < rows.size() && i < qsizetype(page) * size; ++i)
            slice.append(rows.at(i));
        return dashboardAnswer(QJsonObject{{QStringLiteral("team_performance"), slice},
                                           {QStringLiteral("total_team_members"), qint64(rows.size())}});
    });
}
