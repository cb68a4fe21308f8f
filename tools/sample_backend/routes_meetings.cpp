// Meetings data: about thirty meetings (booked by link and made by hand,
// several zones, HTML descriptions, some linked to a record), three event
// types and seven days of working hours; the meetings list with its search,
// create, update and bulk delete; event types; working hours; and the free
// slots of a day (09:00–12:00 and 13:00–17:00 in the zone asked for, minus
// the meetings of that day).

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLocale>
#include <QTimeZone>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// These names are the keys into `data.collections`, shared by the seeding and the handlers; both
// must use the same key to reach the same records.
const QString kMeetingsCollection = QStringLiteral("meetings");
const QString kEventTypesCollection = QStringLiteral("event_types");
const QString kWorkingHoursCollection = QStringLiteral("working_hours");

QString meetingsSampleText(const char *text) { return QString::fromUtf8(text); }

// Fixed to US English so the text doesn't change with the machine's locale: 13:30 becomes "01:30
// PM". It shows the time in whatever zone `at` carries, so callers pass the local value, not the
// UTC one.
QString meetingsSampleClock(const QDateTime &at)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(at.time(), QStringLiteral("hh:mm AP"));
}

QString meetingsSampleGmt(const QTimeZone &zone, const QDateTime &at)
{
    // Seconds east of UTC at that moment, so daylight saving is taken into account. The sign is
    // written apart and the rest uses the absolute value, so negative offsets divide cleanly.
    // 19800 gives 5 and 1800 / 60 = 30, hence "(GMT+5:30)"; -18000 gives "(GMT-5:00)". Minutes are
    // padded, hours are not.
    const int offset = zone.offsetFromUtc(at);
    return QStringLiteral("(GMT%1%2:%3)")
        .arg(offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(std::abs(offset) / 3600)
        .arg(std::abs(offset) % 3600 / 60, 2, 10, QChar(u'0'));
}

void seedMeetings(SampleData &data)
{
    SampleCollection &meetings = data.collections[kMeetingsCollection];
    // Meetings stand for the whole seed: if some exist already, the event types and working hours
    // below are not added either.
    if (!meetings.records.isEmpty())
        return;
    static const char *titles[] = {"Discovery call",   "Product demo",     "Quarterly review", "Onboarding kickoff",
                                   "Pricing follow-up", "Partnership sync", "Renewal check-in", "Support escalation",
                                   "Contract walkthrough", "Team standup"};
    static const char *zones[] = {"Asia/Kolkata", "America/New_York", "Europe/London", "UTC", "America/Los_Angeles"};
    static const char *guests[] = {"ann.lee@example.com", "bob+crm@acme-corp.example", "chen@globex.example",
                                   "dana@initech.example", "eli@umbrella.example"};
    static const char *models[] = {"lead", "contact", "deal", "company"};
    const QDate first(2026, 12, 1);
    // Everything about a sample meeting follows from `n`, so each run yields the same records, one
    // a day from 1 to 30 December 2026. The differing cycle lengths (5 zones, 10 titles, 3
    // attendee counts) mix the combinations.
    for (int n = 0; n < 30; ++n) {
        const QTimeZone zone(zones[n % 5]);
        const QDate day = first.addDays(n);
        // Starts run from 09:00 to 15:30 local time, on the half hour for odd `n`. The latest end
        // is 16:30, at n = 27 (15:30 plus 60 minutes), so the seeds stay within the working day of
        // their own zone.
        const QDateTime start(day, QTime(9 + n % 7, n % 2 ? 30 : 0), zone);
        const int minutes = n % 3 == 0 ? 60 : 30;
        const QDateTime end = start.addSecs(minutes * 60);
        QJsonArray attendees;
        // One to three guests, wrapping round the list: n = 29 takes indexes 4, 0 and 1.
        for (int g = 0; g <= n % 3; ++g)
            attendees.append(meetingsSampleText(guests[(n + g) % 5]));
        // Keeps titles distinct when the ten names repeat: n = 2 is "Quarterly review", n = 12
        // adds " #2" and n = 22 adds " #3".
        const QString title = meetingsSampleText(titles[n % 10]) + (n >= 10 ? QStringLiteral(" #%1").arg(n / 10 + 1) : QString());
        // `meeting_date` and `meeting_slot` are in the meeting's own zone, while `start` and `end`
        // are UTC; the free-slot search reads only the latter pair. The event title is blank for n
        // = 4, 13 and 22, which gives clients rows where only `internal_name` and `summary` carry
        // the title. Past and upcoming depend on the index, not on today's date: the first 14 are
        // completed, and of the rest n = 17 and 24 are cancelled.
        QJsonObject meeting{
            {QStringLiteral("internal_name"), title},
            {QStringLiteral("organizer"), 1},
            {QStringLiteral("organizer_name"), QStringLiteral("Sam Carter")},
            {QStringLiteral("organizer_email"), QStringLiteral("sam@rivevad.local")},
            {QStringLiteral("event_title"), n % 9 == 4 ? QString() : title},
            {QStringLiteral("description"),
             n % 4 == 0 ? QStringLiteral("Agenda:\n- Introductions\n- Next steps")
                        : (n % 4 == 1 ? QStringLiteral("Bring the latest figures.") : QString())},
            {QStringLiteral("summary"), title},
            {QStringLiteral("attendees"), attendees},
            {QStringLiteral("time_duration"), minutes},
            {QStringLiteral("time_zone"), QString::fromUtf8(zone.id())},
            {QStringLiteral("time_zone_gmt"), meetingsSampleGmt(zone, start)},
            {QStringLiteral("meeting_date"), day.toString(Qt::ISODate)},
            {QStringLiteral("meeting_slot"), meetingsSampleClock(start) + QStringLiteral(" - ") + meetingsSampleClock(end)},
            {QStringLiteral("start"), start.toUTC().toString(Qt::ISODate)},
            {QStringLiteral("end"), end.toUTC().toString(Qt::ISODate)},
            {QStringLiteral("status"), n < 14 ? QStringLiteral("COMPLETED") : (n % 7 == 3 ? QStringLiteral("CANCELLED")
                                                                                         : QStringLiteral("SCHEDULED"))},
            {QStringLiteral("computed_status"), n < 14 ? QStringLiteral("past") : QStringLiteral("upcoming")},
            {QStringLiteral("google_meet_link"), QStringLiteral("https://meet.example.invalid/abc-%1").arg(n)},
            {QStringLiteral("created_on"), start.addDays(-7).toUTC().toString(Qt::ISODate)},
            {QStringLiteral("updated_at"), start.addDays(-6).toUTC().toString(Qt::ISODate)},
            {QStringLiteral("schedule_by_link"), n % 3 == 1},
            {QStringLiteral("location"), QString()},
            {QStringLiteral("business"), QJsonValue()},
            {QStringLiteral("partner"), QJsonValue()},
        };
        // Six meetings are linked to a record. The id is stored as text, not as a number: n = 2
        // points to deal "3", n = 7 to company "8".
        if (n % 5 == 2) {
            meeting.insert(QStringLiteral("model_name"), meetingsSampleText(models[n % 4]));
            meeting.insert(QStringLiteral("model_id"), QString::number(n + 1));
        }
        meetings.insert(meeting);
    }

    SampleCollection &types = data.collections[kEventTypesCollection];
    struct TypeSeed {
        const char *name;
        const char *slug;
        int duration;
        const char *color;
        const char *description;
    };
    // The last type has an empty description, so clients also meet that case.
    const TypeSeed seeds[] = {{"Intro call", "intro-call", 30, "#4CAF50", "A first chat about your needs."},
                              {"Product demo", "product-demo", 60, "#2197F3", "A guided tour of the product."},
                              {"Strategy session", "strategy-session", 90, "#9C27B0", ""}};
    for (const TypeSeed &seed : seeds)
        types.insert(QJsonObject{{QStringLiteral("name"), meetingsSampleText(seed.name)},
                                 {QStringLiteral("slug"), meetingsSampleText(seed.slug)},
                                 {QStringLiteral("duration"), seed.duration},
                                 {QStringLiteral("description"), meetingsSampleText(seed.description)},
                                 {QStringLiteral("color"), meetingsSampleText(seed.color)},
                                 {QStringLiteral("location_type"), QStringLiteral("google_meet")},
                                 {QStringLiteral("max_days_in_future"), 60},
                                 {QStringLiteral("min_notice_hours"), 4}});

    SampleCollection &hours = data.collections[kWorkingHoursCollection];
    static const char *days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    // Days count from 0 for Monday, whereas `QDate::dayOfWeek()` starts at 1, so matching the two
    // needs a shift by one. Saturday and Sunday (d = 5 and 6) keep their hours and are only marked
    // as not available.
    for (int d = 0; d < 7; ++d)
        hours.insert(QJsonObject{{QStringLiteral("day_of_week"), d},
                                 {QStringLiteral("day_name"), meetingsSampleText(days[d])},
                                 {QStringLiteral("start_time"), QStringLiteral("09:00:00")},
                                 {QStringLiteral("end_time"), QStringLiteral("17:00:00")},
                                 {QStringLiteral("is_available"), d < 5}});
}

bool meetingsSampleMatches(const QJsonObject &meeting, const QString &search)
{
    // An empty search keeps every meeting. Otherwise a match in any one of the four fields is
    // enough, as a substring and in any case; a field that is absent or not text reads as an empty
    // string and can't match.
    if (search.isEmpty())
        return true;
    for (const char *key : {"internal_name", "event_title", "description", "organizer_name"})
        if (meeting.value(meetingsSampleText(key)).toString().contains(search, Qt::CaseInsensitive))
            return true;
    return false;
}

// The free ranges of `day` in `zone`: the two working blocks minus the
// meetings that fall on them.
QJsonArray meetingsSampleFreeRanges(const SampleData &data, const QDate &day, const QTimeZone &zone)
{
    // The two blocks are fixed here and do not come from the working-hours collection. They are
    // built in the caller's zone, while meetings are stored in UTC; `QDateTime` compares moments
    // in time, so the two can be mixed without converting.
    QList<std::pair<QDateTime, QDateTime>> free{{QDateTime(day, QTime(9, 0), zone), QDateTime(day, QTime(12, 0), zone)},
                                                {QDateTime(day, QTime(13, 0), zone), QDateTime(day, QTime(17, 0), zone)}};
    for (const QJsonObject &meeting : data.collections.value(kMeetingsCollection).records) {
        const QDateTime busyFrom = QDateTime::fromString(meeting.value(QStringLiteral("start")).toString(), Qt::ISODate);
        const QDateTime busyTo = QDateTime::fromString(meeting.value(QStringLiteral("end")).toString(), Qt::ISODate);
        // Creating or updating a meeting doesn't check its times, so a record may lack them or
        // hold text that won't parse. Such a meeting takes up no time here.
        if (!busyFrom.isValid() || !busyTo.isValid())
            continue;
        // Each meeting is cut out of what the earlier ones left, so overlapping meetings need no
        // special care. The result goes into a new list because `free` is being walked and one
        // range may turn into two.
        QList<std::pair<QDateTime, QDateTime>> next;
        for (const auto &[from, to] : free) {
            // Meetings that only touch a range leave it whole: one ending at 09:00 does not
            // shorten a block that starts at 09:00.
            if (busyTo <= from || busyFrom >= to) {
                next.append({from, to});
                continue;
            }
            // Keeps what sticks out on either side. A meeting from 10:00 to 11:00 splits
            // 09:00–12:00 into 09:00–10:00 and 11:00–12:00. One from 11:30 to 13:30 trims both
            // blocks, to 09:00–11:30 and 13:30–17:00. A range that is covered completely adds
            // nothing and disappears.
            if (busyFrom > from)
                next.append({from, busyFrom});
            if (busyTo < to)
                next.append({busyTo, to});
        }
        free = next;
    }
    QJsonArray ranges;
    // The ranges go out in UTC although they were built in the caller's zone, so a client has to
    // convert them back for display. No minimum length applies; a gap of a few minutes is listed
    // too.
    for (const auto &[from, to] : free)
        ranges.append(QJsonObject{{QStringLiteral("free_from"), from.toUTC().toString(Qt::ISODate)},
                                  {QStringLiteral("free_to"), to.toUTC().toString(Qt::ISODate)}});
    return ranges;
}

Answer meetingsSampleMessage(const QString &text, int status = 200)
{
    return Answer::json(QJsonObject{{QStringLiteral("message"), text}}, status);
}

} // namespace

void registerMeetingsRoutes(SampleServer &server, SampleData &data)
{
    // Runs before the routes are registered, so the first request already finds data. The handlers
    // keep a reference to `data`, which must outlive them.
    seedMeetings(data);

    server.handleSignedIn("GET", QStringLiteral("/meetings/"), [&data](const RecordedRequest &request, int) {
        // Trimmed so that a search of blanks counts as no search and returns the full list.
        const QString search = request.queryValue(QStringLiteral("search")).trimmed();
        QList<QJsonObject> rows;
        for (const QJsonObject &meeting : data.collections.value(kMeetingsCollection).records)
            if (meetingsSampleMatches(meeting, search))
                rows.append(meeting);
        // This reverses the stored order and doesn't sort by start time. It has to happen before
        // paging, so that the first page is taken from the newest end.
        std::reverse(rows.begin(), rows.end()); // newest first
        return pagedAnswer(request, rows);
    });

    server.handleSignedIn("POST", QStringLiteral("/meetings/"), [&data](const RecordedRequest &request, int) {
        if (!request.json.isObject())
            return Answer::detail(400, QStringLiteral("Invalid body."));
        QJsonObject meeting = request.json.toObject();
        // The title is the one field required; everything else the client sent is stored as it
        // came.
        if (meeting.value(QStringLiteral("event_title")).toString().trimmed().isEmpty())
            return meetingsSampleMessage(QStringLiteral("Event title is required."), 400);
        // `insert` on a `QJsonObject` overwrites an existing key. Setting these after the body was
        // read means a client can't choose its own organizer name, status or creation time.
        meeting.insert(QStringLiteral("organizer_name"), QStringLiteral("Sam Carter"));
        meeting.insert(QStringLiteral("organizer_email"), QStringLiteral("sam@rivevad.local"));
        meeting.insert(QStringLiteral("status"), QStringLiteral("SCHEDULED"));
        meeting.insert(QStringLiteral("computed_status"), QStringLiteral("upcoming"));
        meeting.insert(QStringLiteral("schedule_by_link"), false);
        meeting.insert(QStringLiteral("created_on"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        // The answer carries what the collection returns, not the local `meeting`, so the client
        // sees the record as stored.
        const QJsonObject stored = data.collections[kMeetingsCollection].insert(meeting);
        return Answer::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Meeting scheduled successfully")},
                                        {QStringLiteral("meeting"), stored}},
                            201);
    });

    server.handleSignedIn("PUT", QStringLiteral("/meetings/*/"), [&data](const RecordedRequest &request, int) {
        SampleCollection &meetings = data.collections[kMeetingsCollection];
        // Text that isn't a number becomes 0 and is then looked up like any other id.
        const int id = request.captures.value(0).toInt();
        auto meeting = meetings.find(id);
        // The record is checked before the body, so an unknown id gets 404 even when the body is
        // bad as well.
        if (!meeting)
            return Answer::detail(404, QStringLiteral("Not found."));
        if (!request.json.isObject())
            return Answer::detail(400, QStringLiteral("Invalid body."));
        const QJsonObject sent = request.json.toObject();
        // Merges the body into the record: keys not sent keep their values, and a key sent as null
        // is stored as null. Nothing is recomputed from the new values, so a client that moves a
        // meeting has to send `start`, `end`, `meeting_date` and `meeting_slot` together.
        for (auto it = sent.begin(); it != sent.end(); ++it)
            meeting->insert(it.key(), it.value());
        // Set after the merge so that an `updated_at` in the body doesn't win.
        meeting->insert(QStringLiteral("updated_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        meetings.replace(id, *meeting);
        return Answer::json(*meeting);
    });

    server.handleSignedIn("DELETE", QStringLiteral("/meetings/bulk_delete/"), [&data](const RecordedRequest &request, int) {
        const QJsonArray ids = request.jsonObject().value(QStringLiteral("id__in")).toArray();
        // A missing `id__in`, or one that isn't an array, also reads as empty and ends here.
        if (ids.isEmpty())
            return meetingsSampleMessage(QStringLiteral("No meetings given."), 400);
        // The result of `remove` is ignored, so ids that don't exist are passed over and the
        // answer is still a success. Ids must be JSON numbers: `toInt()` turns the string "3" into
        // 0.
        for (const QJsonValue &id : ids)
            data.collections[kMeetingsCollection].remove(id.toInt());
        return meetingsSampleMessage(QStringLiteral("Meetings deleted"));
    });

    server.handleSignedIn("GET", QStringLiteral("/event-types/"), [&data](const RecordedRequest &, int) {
        // Sent as a bare array without paging, unlike the meetings list.
        QJsonArray types;
        for (const QJsonObject &type : data.collections.value(kEventTypesCollection).records)
            types.append(type);
        return Answer::json(types);
    });
    server.handleSignedIn("POST", QStringLiteral("/event-types/"), [&data](const RecordedRequest &request, int) {
        QJsonObject type = request.jsonObject();
        const QString name = type.value(QStringLiteral("name")).toString().trimmed();
        if (name.isEmpty())
            return meetingsSampleMessage(QStringLiteral("Name is required."), 400);
        // Replaces any slug the client sent. "Intro Call" becomes "intro-call", and each space
        // turns into its own hyphen, so two in a row give two. The trimmed name is used only for
        // the check and the slug; the stored name stays as sent.
        type.insert(QStringLiteral("slug"), name.toLower().replace(u' ', u'-'));
        return Answer::json(data.collections[kEventTypesCollection].insert(type), 201);
    });
    server.handleSignedIn("PUT", QStringLiteral("/event-types/*/"), [&data](const RecordedRequest &request, int) {
        SampleCollection &types = data.collections[kEventTypesCollection];
        const int id = request.captures.value(0).toInt();
        auto type = types.find(id);
        if (!type)
            return Answer::detail(404, QStringLiteral("Not found."));
        const QJsonObject sent = request.jsonObject();
        // The slug is not rebuilt here. Renaming a type leaves its slug as it was unless the body
        // brings a new one.
        for (auto it = sent.begin(); it != sent.end(); ++it)
            type->insert(it.key(), it.value());
        types.replace(id, *type);
        return Answer::json(*type);
    });
    server.handleSignedIn("DELETE", QStringLiteral("/event-types/*/"), [&data](const RecordedRequest &request, int) {
        // Unlike the bulk delete of meetings, a single delete reports an id that wasn't there.
        if (!data.collections[kEventTypesCollection].remove(request.captures.value(0).toInt()))
            return Answer::detail(404, QStringLiteral("Not found."));
        return meetingsSampleMessage(QStringLiteral("Event type deleted"));
    });

    server.handleSignedIn("GET", QStringLiteral("/working-hours/"), [&data](const RecordedRequest &, int) {
        QJsonArray days;
        for (const QJsonObject &day : data.collections.value(kWorkingHoursCollection).records)
            days.append(day);
        return Answer::json(days);
    });
    server.handleSignedIn("PUT", QStringLiteral("/working-hours/*/"), [&data](const RecordedRequest &request, int) {
        SampleCollection &hours = data.collections[kWorkingHoursCollection];
        const int id = request.captures.value(0).toInt();
        auto day = hours.find(id);
        if (!day)
            return Answer::detail(404, QStringLiteral("Not found."));
        const QJsonObject sent = request.jsonObject();
        // Only these three keys can change; others in the body are ignored, which keeps
        // `day_of_week` and `day_name` fixed. Testing with `contains` rather than by value lets
        // `is_available` be set to false and allows sending just one of the three.
        for (const char *key : {"start_time", "end_time", "is_available"})
            if (sent.contains(meetingsSampleText(key)))
                day->insert(meetingsSampleText(key), sent.value(meetingsSampleText(key)));
        hours.replace(id, *day);
        return meetingsSampleMessage(QStringLiteral("Working hours updated"));
    });

    server.handleSignedIn("GET", QStringLiteral("/google/calendar/slots/"), [&data](const RecordedRequest &request, int) {
        const QDate day = QDate::fromString(request.queryValue(QStringLiteral("date")), Qt::ISODate);
        const QString zoneId = request.queryValue(QStringLiteral("timezone"));
        const QTimeZone zone(zoneId.toUtf8());
        // Zone and date are both checked before `meetingsSampleFreeRanges`, which builds its times
        // from them without checks of its own. If both are wrong, the client hears about the zone.
        if (!QTimeZone::isTimeZoneIdAvailable(zoneId.toUtf8()) || !zone.isValid())
            return Answer::json(QJsonObject{{QStringLiteral("error"), QStringLiteral("Invalid timezone")}}, 400);
        if (!day.isValid())
            return Answer::json(QJsonObject{{QStringLiteral("error"), QStringLiteral("Invalid date")}}, 400);
        const QJsonArray ranges = meetingsSampleFreeRanges(data, day, zone);
        // `total_slots` counts free ranges, not bookable appointments, so an empty day gives 2.
        // With the seeds alone, 2026-12-01 in Asia/Kolkata loses 09:00–10:00 and still gives 2:
        // 04:30–06:30 and 07:30–11:30 in UTC.
        return Answer::json(QJsonObject{{QStringLiteral("date"), day.toString(Qt::ISODate)},
                                        {QStringLiteral("timezone"), zoneId},
                                        {QStringLiteral("free_slots"), ranges},
                                        {QStringLiteral("total_slots"), int(ranges.size())}});
    });
}
