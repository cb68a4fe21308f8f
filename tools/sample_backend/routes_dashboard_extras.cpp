// Dashboard extras: the activity totals of "/dashboard-analytics/" and the
// action leaderboard of "/dashboard-analytics/entity-analytics/" (page,
// page_size, search, sort_by), both narrowed by startDate/endDate, over 57
// seeded businesses each active on a day of the last three months; and the
// academy catalogue "/academy_videos/" (six public videos, one stored with
// its video id only) with its add.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDate>
#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Builds made-up activity figures for a fixed set of businesses and keeps a small stored catalogue
// of academy videos. The businesses are never stored: each analytics request generates them anew,
// narrows them by date, and then either sums them into totals or searches, sorts and pages them
// into a leaderboard. The videos live in SampleData instead; they are seeded before their routes
// are registered, and a posted video appears in later listings.
constexpr int kExtrasBusinesses = 57;

// The per-action counts of each leaderboard row.
const QStringList &extrasActions()
{
    // The order matters: the position of an action feeds the count formula in extrasBusinesses, so
    // moving a name changes its numbers. The same names are the row keys and the accepted values
    // of sort_by.
    static const QStringList actions{QStringLiteral("contacts_created"), QStringLiteral("emails_sent"),
                                     QStringLiteral("whatsapp_sent"), QStringLiteral("lead_stage_changes"),
                                     QStringLiteral("meetings_created"), QStringLiteral("forms_created"),
                                     QStringLiteral("invites_sent")};
    return actions;
}

// The row is sent to the client as it stands. The activity day is kept beside it, so it can drive
// the date filter without appearing in the answer.
struct ExtrasBusiness {
    QJsonObject row;
    QDate activeOn;
};

// Counts depend only on n and the action, so they are the same on every call, while the activity
// days move along with today's date.
QList<ExtrasBusiness> extrasBusinesses()
{
    static const char *names[] = {"Northwind", "Bluebird", "Copperleaf", "Driftwood", "Evergreen", "Foxglove",
                                  "Granite", "Harbour", "Ironbark", "Juniper"};
    static const char *kinds[] = {"Traders", "Studio", "Labs", "Partners", "Supply", "Group"};
    static const char *creators[] = {"Sam Rivera", "Asha Rao", "Bruno Silva", "Dana Kim", "Femi Ade", "Lena Novak"};
    static const char *roles[] = {"master", "partner", "admin", "sub-admin"};
    QList<ExtrasBusiness> out;
    const QDate today = QDate::currentDate();
    for (int n = 0; n < kExtrasBusinesses; ++n) {
        // The name lists have lengths 10 and 6, so the pair repeats after 30: ids 1 and 31 are
        // both Northwind Traders. Use the id to tell businesses apart.
        QJsonObject row{{QStringLiteral("id"), n + 1},
                        {QStringLiteral("business_name"),
                         QStringLiteral("%1 %2").arg(QString::fromLatin1(names[n % 10]), QString::fromLatin1(kinds[n % 6]))},
                        {QStringLiteral("creator_name"), QString::fromLatin1(creators[n % 6])},
                        {QStringLiteral("role"), QString::fromLatin1(roles[n % 4])}};
        int total = 0;
        for (int a = 0; a < extrasActions().size(); ++a) {
            // Spreads the counts over 0 to 239 without randomness; the second action, emails_sent,
            // gets 300 on top. For n = 3 and a = 1 that is (111 + 53) % 240 + 300 = 464.
            const int count = (n * 37 + a * 53) % 240 + (a == 1 ? 300 : 0);
            row.insert(extrasActions()[a], count);
            total += count;
        }
        // Stored under a key like the single actions, so the leaderboard can sort by it in the
        // same way.
        row.insert(QStringLiteral("total_activity"), total);
        // Places the business 0 to 89 days back; n = 9 gives 99 % 90, nine days ago. No two of the
        // 57 share a day, since 11 and 90 have no common factor.
        out.append({row, today.addDays(-((n * 11) % 90))});
    }
    return out;
}

// The businesses active within the request's startDate … endDate (either open).
QList<ExtrasBusiness> extrasInRange(const RecordedRequest &request)
{
    // Empty or malformed text gives an invalid date, and an invalid bound is ignored in the test
    // below instead of emptying the result.
    const QDate from = QDate::fromString(request.queryValue(QStringLiteral("startDate")), Qt::ISODate);
    const QDate to = QDate::fromString(request.queryValue(QStringLiteral("endDate")), Qt::ISODate);
    QList<ExtrasBusiness> in;
    for (const ExtrasBusiness &b : extrasBusinesses()) {
        // Both end days are included. A start later than the end leaves nothing.
        if ((from.isValid() && b.activeOn < from) || (to.isValid() && b.activeOn > to))
            continue;
        in.append(b);
    }
    return in;
}

// A row without the action adds 0. The division drops the remainder, and divisor must not be 0;
// the calls in extrasTotals leave it at 1.
int extrasSum(const QList<ExtrasBusiness> &businesses, const QString &action, int divisor = 1)
{
    int sum = 0;
    for (const ExtrasBusiness &b : businesses)
        sum += b.row.value(action).toInt();
    return sum / divisor;
}

// Only the seven action sums come from the rows. Most other figures are fixed fractions of those
// sums, so they rise and fall with the date range.
QJsonObject extrasTotals(const RecordedRequest &request)
{
    const QList<ExtrasBusiness> in = extrasInRange(request);
    const int contacts = extrasSum(in, QStringLiteral("contacts_created"));
    const int emails = extrasSum(in, QStringLiteral("emails_sent"));
    const int whatsapp = extrasSum(in, QStringLiteral("whatsapp_sent"));
    const int stages = extrasSum(in, QStringLiteral("lead_stage_changes"));
    const int meetings = extrasSum(in, QStringLiteral("meetings_created"));
    const int forms = extrasSum(in, QStringLiteral("forms_created"));
    // Whole-number division, so small totals vanish: 500 contacts give 55 for otp_sent but only 1
    // for otp_bounces. Parts are rounded down one by one and need not add up: 1003 e-mails split
    // into 501, 250 and 250, which is 1001.
    const auto part = [](int total, int divisor) { return total / divisor; };
    // business_created is the number of businesses left by the date filter, and invitations is a
    // constant 0, separate from the summed invites_sent.
    return QJsonObject{
        {QStringLiteral("total_mails_sent"), emails},
        {QStringLiteral("total_whatsapp_sent"), whatsapp},
        {QStringLiteral("otp_sent"), part(contacts, 9)},
        {QStringLiteral("form_responses"), part(forms, 2)},
        {QStringLiteral("bounce_and_error_rates"),
         QJsonObject{{QStringLiteral("email_bounces"), part(emails, 40)},
                     {QStringLiteral("whatsapp_errors"), part(whatsapp, 55)},
                     {QStringLiteral("otp_bounces"), part(contacts, 300)}}},
        {QStringLiteral("contacts_analytics"),
         QJsonObject{{QStringLiteral("created"), contacts}, {QStringLiteral("bulk_uploads"), part(contacts, 25)},
                     {QStringLiteral("exports"), part(contacts, 60)}, {QStringLiteral("assigned"), part(contacts, 3)},
                     {QStringLiteral("moved_to_leads"), part(contacts, 5)},
                     {QStringLiteral("added_to_list"), part(contacts, 4)},
                     {QStringLiteral("emails_sent"), part(emails, 2)},
                     {QStringLiteral("whatsapp_sent"), part(whatsapp, 2)},
                     {QStringLiteral("deleted"), part(contacts, 80)}}},
        {QStringLiteral("leads_analytics"),
         QJsonObject{{QStringLiteral("created"), part(contacts, 5)}, {QStringLiteral("bulk_uploads"), part(contacts, 70)},
                     {QStringLiteral("exports"), part(contacts, 90)}, {QStringLiteral("assigned"), part(contacts, 6)},
                     {QStringLiteral("moved_to_deal"), part(contacts, 12)},
                     {QStringLiteral("added_to_list"), part(contacts, 15)},
                     {QStringLiteral("deleted"), part(contacts, 120)}, {QStringLiteral("stage_changes"), stages},
                     {QStringLiteral("emails_sent"), part(emails, 4)},
                     {QStringLiteral("whatsapp_sent"), part(whatsapp, 4)}}},
        {QStringLiteral("deals_analytics"),
         QJsonObject{{QStringLiteral("created"), part(contacts, 12)}, {QStringLiteral("bulk_uploads"), part(contacts, 200)},
                     {QStringLiteral("exports"), part(contacts, 150)}, {QStringLiteral("assigned"), part(contacts, 14)},
                     {QStringLiteral("added_to_list"), part(contacts, 40)},
                     {QStringLiteral("emails_sent"), part(emails, 4)},
                     {QStringLiteral("whatsapp_sent"), part(whatsapp, 4)},
                     {QStringLiteral("stage_changes"), part(stages, 2)},
                     {QStringLiteral("deleted"), part(contacts, 250)}}},
        {QStringLiteral("company_analytics"),
         QJsonObject{{QStringLiteral("created"), part(contacts, 20)}, {QStringLiteral("bulk_uploads"), part(contacts, 300)},
                     {QStringLiteral("added_to_list"), part(contacts, 45)}}},
        {QStringLiteral("operational_metrics"),
         QJsonObject{{QStringLiteral("templates_created"), part(forms, 6)}, {QStringLiteral("forms_created"), forms},
                     {QStringLiteral("meetings"), meetings}, {QStringLiteral("business_created"), int(in.size())},
                     {QStringLiteral("academy_clicks"), part(contacts, 7)}, {QStringLiteral("invitations"), 0}}},
        {QStringLiteral("invite_analytics"), QJsonObject{{QStringLiteral("sent"), extrasSum(in, QStringLiteral("invites_sent"))}}},
    };
}

// The order of steps matters: search comes before counting, so count and total_pages describe the
// matches, and sorting comes before slicing, so the pages follow one ranking.
QJsonObject extrasLeaderboard(const RecordedRequest &request)
{
    QList<ExtrasBusiness> in = extrasInRange(request);
    const QString search = request.queryValue(QStringLiteral("search")).trimmed();
    if (!search.isEmpty()) {
        // Drops a row only when neither the business nor the creator name contains the term, in
        // any letter case. Without dates, "asha" leaves the ten businesses created by Asha Rao.
        in.erase(std::remove_if(in.begin(), in.end(),
                                [&](const ExtrasBusiness &b) {
                                    return !b.row.value(QStringLiteral("business_name")).toString().contains(search, Qt::CaseInsensitive)
                                           && !b.row.value(QStringLiteral("creator_name")).toString().contains(search, Qt::CaseInsensitive);
                                }),
                 in.end());
    }
    QString sortBy = request.queryValue(QStringLiteral("sort_by"));
    // Any other key, such as business_name, would read as 0 in every row and give no ranking, so
    // it is replaced by the total. The comparison is case-sensitive.
    if (sortBy != QStringLiteral("total_activity") && !extrasActions().contains(sortBy))
        sortBy = QStringLiteral("total_activity");
    // Highest first. The stable sort keeps equal rows in id order, so ties fall the same way on
    // each request and rows do not jump between pages.
    std::stable_sort(in.begin(), in.end(), [&](const ExtrasBusiness &a, const ExtrasBusiness &b) {
        return a.row.value(sortBy).toInt() > b.row.value(sortBy).toInt();
    });
    // A missing or non-numeric page_size reads as 0 and becomes 1, so a caller who wants more rows
    // must send it; 500 becomes 100. The lower limit also keeps the page count below from dividing
    // by 0.
    const int pageSize = std::clamp(request.queryValue(QStringLiteral("page_size")).toInt(), 1, 100);
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
    const int count = int(in.size());
    QJsonArray results;
    // For 57 rows and a size of 20, page 3 takes rows 40 to 56. A page past the end gives an empty
    // list, and current_page still repeats the number asked for.
    for (int i = (page - 1) * pageSize; i < std::min(count, page * pageSize); ++i)
        results.append(in[i].row);
    // Rounds up: (57 + 19) / 20 is 3 pages, and no rows give 0 pages.
    const int pages = (count + pageSize - 1) / pageSize;
    // The partners block has the same shape as businesses but is always empty.
    return QJsonObject{
        {QStringLiteral("businesses"),
         QJsonObject{{QStringLiteral("count"), count}, {QStringLiteral("total_pages"), pages},
                     {QStringLiteral("current_page"), page}, {QStringLiteral("results"), results}}},
        {QStringLiteral("partners"),
         QJsonObject{{QStringLiteral("count"), 0}, {QStringLiteral("total_pages"), 0},
                     {QStringLiteral("current_page"), page}, {QStringLiteral("results"), QJsonArray()}}},
    };
}

const QString kExtrasAcademy = QStringLiteral("academy_videos");

// Does nothing once the collection holds a video, so a repeated call neither doubles the seeds nor
// touches added ones.
void seedExtrasAcademy(SampleData &data)
{
    SampleCollection &videos = data.collections[kExtrasAcademy];
    if (!videos.records.isEmpty())
        return;
    struct Seed {
        const char *title, *description, *videoId, *url, *duration;
    };
    static const Seed seeds[] = {
        {"Getting started", "A tour of the dashboard and the sidebar.", "M7lc1UVf-VE", "", "4:12"},
        {"Importing your contacts", "From a spreadsheet to a contact list.", "", "https://www.youtube.com/watch?v=aqz-KE-bpKQ&t=5", "10:34"},
        {"Working the pipeline", "Moving deals through their stages.", "", "https://youtu.be/YE7VzlLtp-4", "9:56"},
        {"Outreach by e-mail", "Templates, sending and replies.", "jNQXAC9IVRw", "", "0:19"},
        {"Meetings and tasks", "Planning the week from the board.", "LXb3EKWsInQ", "", "5:13"},
    };
    for (const Seed &seed : seeds) {
        // is_featured is worked out before this video is inserted, so it is true for the first
        // seed alone.
        QJsonObject video{{QStringLiteral("title"), QString::fromLatin1(seed.title)},
                          {QStringLiteral("description"), QString::fromLatin1(seed.description)},
                          {QStringLiteral("duration"), QString::fromLatin1(seed.duration)},
                          {QStringLiteral("is_featured"), videos.records.isEmpty()}};
        // Tests the first character, so a seed without an id has no video_id key at all, rather
        // than an empty one; the link below is handled alike. Readers of the list must accept
        // either form.
        if (*seed.videoId)
            video.insert(QStringLiteral("video_id"), QString::fromLatin1(seed.videoId));
        if (*seed.url)
            video.insert(QStringLiteral("youtube_url"), QString::fromLatin1(seed.url));
        videos.insert(video);
    }
    // This record has no title, description, duration or featured flag, so a client cannot count
    // on those keys.
    videos.insert(QJsonObject{{QStringLiteral("video_id"), QStringLiteral("dQw4w9WgXcQ")}});
}

} // namespace

// The video handlers hold data by reference, so it must stay alive as long as they can be called.
void registerDashboardExtrasRoutes(SampleServer &server, SampleData &data)
{
    seedExtrasAcademy(data);
    server.handleSignedIn("GET", QStringLiteral("/academy_videos/"), [&data](const RecordedRequest &, int) {
        QJsonArray results;
        for (const QJsonObject &video : data.collections[kExtrasAcademy].records)
            results.append(video);
        // The whole catalogue is sent without paging, so count always equals the length of
        // results.
        return Answer::json(QJsonObject{{QStringLiteral("count"), results.size()}, {QStringLiteral("results"), results}});
    });
    server.handleSignedIn("POST", QStringLiteral("/academy_videos/"), [&data](const RecordedRequest &request, int) {
        // A body that is not a JSON object becomes an empty one here and then fails the check
        // below with a 400.
        const QJsonObject body = request.json.toObject();
        const QString videoId = body.value(QStringLiteral("video_id")).toString();
        const QString title = body.value(QStringLiteral("title")).toString().trimmed();
        // Static, so the pattern is built once. The id is not trimmed as the title is, and a
        // pasted link fails because of its colon and slashes.
        static const QRegularExpression idPattern(QStringLiteral("^[A-Za-z0-9_-]{11}$"));
        if (!idPattern.match(videoId).hasMatch() || title.isEmpty())
            return Answer::detail(400, QStringLiteral("A title and an 11-character video id are required."));
        // Copies known keys only, so anything else in the body is dropped. A missing description
        // or duration is stored as empty text, and is_featured is true only for a JSON true, not
        // for the string "true". Other featured videos keep their flag.
        QJsonObject video{{QStringLiteral("title"), title},
                          {QStringLiteral("description"), body.value(QStringLiteral("description")).toString()},
                          {QStringLiteral("video_id"), videoId},
                          {QStringLiteral("duration"), body.value(QStringLiteral("duration")).toString()},
                          {QStringLiteral("is_featured"), body.value(QStringLiteral("is_featured")).toBool()}};
        return Answer::json(data.collections[kExtrasAcademy].insert(video), 201);
    });

    // This route and the next send their object bare, without the success and data wrapper of the
    // dashboard routes.
    server.handleSignedIn("GET", QStringLiteral("/dashboard-analytics/"),
                          [](const RecordedRequest &request, int) { return Answer::json(extrasTotals(request)); });
    server.handleSignedIn("GET", QStringLiteral("/dashboard-analytics/entity-analytics/"),
                          [](const RecordedRequest &request, int) { return Answer::json(extrasLeaderboard(request)); });
}
