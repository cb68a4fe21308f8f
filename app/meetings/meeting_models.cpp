/*
 * Converts meetings, meeting types, weekly availability and free time slots between the server's
 * JSON and typed values. Each fromJson reads its fields through a StrictReader, which notes a
 * failure instead of throwing, and then calls meetingModelsCheck, which turns a noted failure into
 * a MeetingDecodeError. A caller therefore gets a complete model or an exception, never a
 * half-read one. The three models decoded from a StoredRecord also keep that record in stored,
 * next to the fields taken from it. The toJson methods write the typed fields only.
 */
#include "app/meetings/meeting_models.h"

#include "platform/json/strict_reader.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;
using platform::json::StrictReader;

namespace {

// Has to be called after the last read it should cover: a failure noted later would go unnoticed.
void meetingModelsCheck(const StrictReader &reader)
{
    if (!reader.ok())
        throw MeetingDecodeError(reader.error());
}

// A key that must be present and not null.
void meetingModelsRequire(StrictReader &reader, const QJsonObject &json, const QString &key)
{
    if (!json.contains(key) || json.value(key).isNull())
        reader.fail(u"%1: required"_s.arg(key));
}

// Reads a required ISO-8601 instant, with or without milliseconds, such as "2025-03-04T09:00:00Z".
// An unreadable text makes the reader fail and gives an invalid date-time, so the caller must run
// meetingModelsCheck before using the result.
QDateTime meetingModelsInstant(StrictReader &reader, const QJsonObject &json, const QString &key)
{
    meetingModelsRequire(reader, json, key);
    const QString text = reader.text({key});
    const QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Only when nothing has failed so far: a missing key also gives an invalid date, and its
    // "required" failure is the one to report.
    if (reader.ok() && !at.isValid())
        reader.fail(u"%1: not an ISO-8601 date-time"_s.arg(key));
    return at;
}

} // namespace

// Unlike the other decoders, this one passes no key through meetingModelsRequire, so a missing or
// null value is left to the rules of the reader's own methods.
MeetingModel MeetingModel::fromJson(const StoredRecord &answer)
{
    const QJsonObject &json = answer.json();
    StrictReader r(json);
    MeetingModel m;
    m.id = r.integer64({u"id"});
    m.internalName = r.text({u"internal_name"});
    m.organizer = r.integer64({u"organizer"});
    m.organizerName = r.text({u"organizer_name"});
    m.organizerEmail = r.text({u"organizer_email"});
    m.eventTitle = r.text({u"event_title"});
    m.description = r.text({u"description"});
    m.summary = r.text({u"summary"});
    // The first entry that is not a text fails the whole meeting; the loop stops there, and the
    // check at the end throws.
    for (const QJsonValue &value : r.array({u"attendees"})) {
        if (!value.isString()) {
            r.fail(u"attendees: expected texts"_s);
            break;
        }
        m.attendees.append(value.toString());
    }
    m.timeDuration = r.integer({u"time_duration"});
    m.timeZone = r.text({u"time_zone"});
    m.timeZoneGmt = r.text({u"time_zone_gmt"});
    // Date, slot, start and end stay texts as the server sent them; nothing here checks that they
    // are valid times.
    m.meetingDate = r.text({u"meeting_date"});
    m.meetingSlot = r.text({u"meeting_slot"});
    m.start = r.text({u"start"});
    m.end = r.text({u"end"});
    m.status = r.text({u"status"});
    m.computedStatus = r.text({u"computed_status"});
    m.googleEventId = r.text({u"google_event_id"});
    m.googleEventLink = r.text({u"google_event_link"});
    m.googleMeetLink = r.text({u"google_meet_link"});
    m.createdOn = r.text({u"created_on"});
    m.updatedAt = r.text({u"updated_at"});
    m.scheduleByLink = r.boolean({u"schedule_by_link"});
    m.location = r.text({u"location"});
    m.business = json.value(u"business"_s);
    // An absent key reads as undefined, which is not the same as null: toString tests isNull, and
    // a QJsonObject drops a key whose value is undefined, so toJson would lose it.
    if (m.business.isUndefined())
        m.business = QJsonValue::Null;
    // The record as answered, including keys that have no field here. The edit form builds its
    // update body on it, so that values the user left alone go back as they came.
    m.stored = answer;
    m.partner = json.value(u"partner"_s);
    if (m.partner.isUndefined())
        m.partner = QJsonValue::Null;
    meetingModelsCheck(r);
    return m;
}

// Uses the same keys as fromJson but takes the values from the fields, so keys known only to
// stored do not appear.
QJsonObject MeetingModel::toJson() const
{
    return QJsonObject{{u"id"_s, id},
                       {u"internal_name"_s, internalName},
                       {u"organizer"_s, organizer},
                       {u"organizer_name"_s, organizerName},
                       {u"organizer_email"_s, organizerEmail},
                       {u"event_title"_s, eventTitle},
                       {u"description"_s, description},
                       {u"summary"_s, summary},
                       {u"attendees"_s, QJsonArray::fromStringList(attendees)},
                       {u"time_duration"_s, timeDuration},
                       {u"time_zone"_s, timeZone},
                       {u"time_zone_gmt"_s, timeZoneGmt},
                       {u"meeting_date"_s, meetingDate},
                       {u"meeting_slot"_s, meetingSlot},
                       {u"start"_s, start},
                       {u"end"_s, end},
                       {u"status"_s, status},
                       {u"computed_status"_s, computedStatus},
                       {u"google_event_id"_s, googleEventId},
                       {u"google_event_link"_s, googleEventLink},
                       {u"google_meet_link"_s, googleMeetLink},
                       {u"created_on"_s, createdOn},
                       {u"updated_at"_s, updatedAt},
                       {u"schedule_by_link"_s, scheduleByLink},
                       {u"location"_s, location},
                       {u"business"_s, business},
                       {u"partner"_s, partner}};
}

// A one-line text with all fields. business and partner show only whether they are null, not their
// content.
QString MeetingModel::toString() const
{
    return u"MeetingModel(id: %1, internalName: %2, organizerId: %3, organizerName: %4, organizerEmail: %5, "
           "eventTitle: %6, desc: %7, summary: %8, guests: [%9], duration: %10, timezone: %11, gmt: %12, date: %13, "
           "slot: %14, start: %15, end: %16, status: %17, computedStatus: %18, googleEventId: %19, googleEventLink: %20, "
           "googleMeetLink: %21, createdAt: %22, updatedAt: %23, scheduleByLink: %24, location: %25, business: %26, "
           "partner: %27)"_s
        .arg(QString::number(id), internalName, QString::number(organizer), organizerName, organizerEmail, eventTitle,
             description, summary, attendees.join(u", "_s), QString::number(timeDuration), timeZone, timeZoneGmt,
             meetingDate, meetingSlot, start, end, status, computedStatus, googleEventId, googleEventLink,
             googleMeetLink, createdOn, updatedAt, scheduleByLink ? u"true"_s : u"false"_s, location,
             business.isNull() ? u"null"_s : u"{…}"_s, partner.isNull() ? u"null"_s : u"{…}"_s);
}

// Decodes one meeting type; an absent or null required key ends in a MeetingDecodeError from the
// check at the end.
MeetingTypeModel MeetingTypeModel::fromJson(const StoredRecord &answer)
{
    const QJsonObject &json = answer.json();
    StrictReader r(json);
    // description is left out of this list on purpose of the check: it is the one field read below
    // that need not be present.
    for (const QString key : {u"id"_s, u"name"_s, u"slug"_s, u"duration"_s, u"color"_s, u"location_type"_s,
                              u"max_days_in_future"_s, u"min_notice_hours"_s})
        meetingModelsRequire(r, json, key);
    MeetingTypeModel t;
    t.id = r.integer64({u"id"});
    t.name = r.text({u"name"});
    t.slug = r.text({u"slug"});
    t.duration = r.integer({u"duration"});
    t.description = r.text({u"description"});
    t.color = r.text({u"color"});
    t.locationType = r.text({u"location_type"});
    t.maxDaysInFuture = r.integer({u"max_days_in_future"});
    t.minNoticeHours = r.integer({u"min_notice_hours"});
    t.stored = answer;
    meetingModelsCheck(r);
    return t;
}

// Writes the nine typed fields; the record kept in stored is not merged in.
QJsonObject MeetingTypeModel::toJson() const
{
    return QJsonObject{{u"id"_s, id},
                       {u"name"_s, name},
                       {u"slug"_s, slug},
                       {u"duration"_s, duration},
                       {u"description"_s, description},
                       {u"color"_s, color},
                       {u"location_type"_s, locationType},
                       {u"max_days_in_future"_s, maxDaysInFuture},
                       {u"min_notice_hours"_s, minNoticeHours}};
}

// Decodes the availability of one weekday. All six keys are required, so a day that is switched
// off must still carry its start and end time.
AvailabilityModel AvailabilityModel::fromJson(const StoredRecord &answer)
{
    const QJsonObject &json = answer.json();
    StrictReader r(json);
    for (const QString key : {u"id"_s, u"day_of_week"_s, u"day_name"_s, u"start_time"_s, u"end_time"_s, u"is_available"_s})
        meetingModelsRequire(r, json, key);
    AvailabilityModel a;
    a.id = r.integer64({u"id"});
    a.dayOfWeek = r.integer({u"day_of_week"});
    a.dayName = r.text({u"day_name"});
    // The times are kept as the texts received; only their presence and type are checked.
    a.startTime = r.text({u"start_time"});
    a.endTime = r.text({u"end_time"});
    a.isAvailable = r.boolean({u"is_available"});
    a.stored = answer;
    meetingModelsCheck(r);
    return a;
}

QJsonObject AvailabilityModel::toJson() const
{
    return QJsonObject{{u"id"_s, id},           {u"day_of_week"_s, dayOfWeek}, {u"day_name"_s, dayName},
                       {u"start_time"_s, startTime}, {u"end_time"_s, endTime},   {u"is_available"_s, isAvailable}};
}

// Returns a changed copy and leaves this object alone. nullopt means "keep": copyWith(u"10:00"_s,
// std::nullopt, std::nullopt) changes the start only. An empty text is a value and does overwrite.
// The copy's stored record still holds the server's answer, not the new values.
AvailabilityModel AvailabilityModel::copyWith(std::optional<QString> start, std::optional<QString> end,
                                              std::optional<bool> available) const
{
    AvailabilityModel copy = *this;
    if (start)
        copy.startTime = *start;
    if (end)
        copy.endTime = *end;
    if (available)
        copy.isAvailable = *available;
    return copy;
}

// Both ends of the range must be present and readable, or the slot is refused with a
// MeetingDecodeError.
FreeSlot FreeSlot::fromJson(const QJsonObject &json)
{
    StrictReader r(json);
    FreeSlot slot;
    slot.freeFrom = meetingModelsInstant(r, json, u"free_from"_s);
    slot.freeTo = meetingModelsInstant(r, json, u"free_to"_s);
    meetingModelsCheck(r);
    return slot;
}

QJsonObject FreeSlot::toJson() const
{
    // Written with milliseconds, in the same format meetingModelsInstant reads, so the result can
    // be decoded again.
    return QJsonObject{{u"free_from"_s, freeFrom.toString(Qt::ISODateWithMs)},
                       {u"free_to"_s, freeTo.toString(Qt::ISODateWithMs)}};
}

// Decodes the answer for one day. An empty free_slots array is valid and gives a model without
// ranges, which the slot loader reports as no slot available; an absent or null one is an error.
TimeSlotModel TimeSlotModel::fromJson(const QJsonObject &json)
{
    StrictReader r(json);
    for (const QString key : {u"date"_s, u"timezone"_s, u"free_slots"_s, u"total_slots"_s})
        meetingModelsRequire(r, json, key);
    TimeSlotModel model;
    model.date = r.text({u"date"});
    model.timezone = r.text({u"timezone"});
    const QJsonArray entries = r.array({u"free_slots"});
    // Taken as the server states it; it is not derived from the number of entries.
    model.totalSlots = r.integer({u"total_slots"});
    // Checked before the loop, so a failure in the outer object is reported ahead of one in an
    // entry.
    meetingModelsCheck(r);
    for (const QJsonValue &value : entries) {
        if (!value.isObject())
            throw MeetingDecodeError(u"free_slots: expected objects"_s);
        // Each entry has its own reader and throws by itself, so one bad range rejects the whole
        // answer instead of being skipped.
        model.freeSlots.append(FreeSlot::fromJson(value.toObject()));
    }
    return model;
}

QJsonObject TimeSlotModel::toJson() const
{
    // Rebuilds the array in the order of freeSlots; without ranges the key is still written, with
    // an empty array, as fromJson requires it.
    QJsonArray entries;
    for (const FreeSlot &slot : freeSlots)
        entries.append(slot.toJson());
    return QJsonObject{{u"date"_s, date}, {u"timezone"_s, timezone}, {u"free_slots"_s, entries}, {u"total_slots"_s, totalSlots}};
}
