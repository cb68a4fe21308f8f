#pragma once

// The meeting records as the backend sends them: a meeting, an event type
// (the offer behind a public booking link), one weekday of the working
// hours, and the free ranges of one day. Readers fail with
// MeetingDecodeError when a present key holds the wrong JSON type, or when a
// required key is missing.

#include "app/core/stored_record.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

class MeetingDecodeError : public std::runtime_error
{
public:
    explicit MeetingDecodeError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

struct MeetingModel
{
    qint64 id = 0;
    QString internalName;
    qint64 organizer = 0;
    QString organizerName;
    QString organizerEmail;
    QString eventTitle;
    QString description;
    QString summary;
    QStringList attendees;
    int timeDuration = 0;
    QString timeZone;
    QString timeZoneGmt;
    QString meetingDate;
    QString meetingSlot;
    QString start;
    QString end;
    QString status;
    QString computedStatus;
    QString googleEventId;
    QString googleEventLink;
    QString googleMeetLink;
    QString createdOn;
    QString updatedAt;
    bool scheduleByLink = false;
    QString location;
    QJsonValue business = QJsonValue::Null;
    QJsonValue partner = QJsonValue::Null;
    // The meeting as the answer held it: an edit's body starts from it.
    StoredRecord stored;

    // Read from the answer the server sent, which it keeps as the stored record.
    static MeetingModel fromJson(const StoredRecord &answer);
    QJsonObject toJson() const;
    // The debug text: field labels and values (only for local debugging).
    QString toString() const;
    bool operator==(const MeetingModel &other) const { return toJson() == other.toJson(); }
};

struct MeetingTypeModel
{
    qint64 id = 0;
    QString name;
    QString slug;
    int duration = 0;
    QString description;
    QString color;
    QString locationType;
    int maxDaysInFuture = 0;
    int minNoticeHours = 0;
    StoredRecord stored;

    // Read from the answer the server sent, which it keeps as the stored record.
    static MeetingTypeModel fromJson(const StoredRecord &answer);
    QJsonObject toJson() const;
    bool operator==(const MeetingTypeModel &other) const = default;
};

struct AvailabilityModel
{
    qint64 id = 0;
    int dayOfWeek = 0;
    QString dayName;
    QString startTime;
    QString endTime;
    bool isAvailable = false;
    StoredRecord stored;

    // Read from the answer the server sent, which it keeps as the stored record.
    static AvailabilityModel fromJson(const StoredRecord &answer);
    QJsonObject toJson() const;
    AvailabilityModel copyWith(std::optional<QString> startTime = std::nullopt,
                               std::optional<QString> endTime = std::nullopt,
                               std::optional<bool> isAvailable = std::nullopt) const;
    bool operator==(const AvailabilityModel &other) const = default;
};

struct FreeSlot
{
    QDateTime freeFrom;
    QDateTime freeTo;

    static FreeSlot fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct TimeSlotModel
{
    QString date;
    QString timezone;
    QList<FreeSlot> freeSlots;
    int totalSlots = 0;

    static TimeSlotModel fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

Q_DECLARE_METATYPE(MeetingModel)
