/*
 * Runs the event-type, booking-link and working-hours side of the controller. A load takes a
 * ticket, awaits the answer and writes to the observable fields only while that ticket is still
 * the newest. Create and update share one coroutine for the event form, each handing it a sender
 * and a test for a good answer. A working-hours edit is shown at once, waits for the earlier
 * writes of its day, and is then merged into the stored record or taken back. After an await the
 * controller is touched only once a QPointer has shown that it still exists.
 */
#include "app/meetings/meeting_controller.h"

#include "app/core/box_store.h"
#include "app/core/env_settings.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/platform_pickers.h"

#include "platform/json/json_read.h"
#include "platform/log/logger.h"
#include "platform/plugins/clipboard_plugin.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/stores/key_value_store.h"
#include "platform/url/query.h"

#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

#include <stdexcept>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

// Empty as well when the body is not a JSON object, so callers test for an empty text and put
// their own wording in its place.
QString meetingEventsMessage(const ApiResponse &response)
{
    const auto body = json::parseObject(response.body);
    return body ? json::string(*body, {u"message"}) : QString();
}

void meetingEventsFail(platform::RxString &errorMessage, const QString &text)
{
    errorMessage.set(text);
    customSnackBar(text, ToastType::failed);
}

// Takes "09:30" and "09:30:00" alike, since parts after the minute are ignored. None comes back
// for a text without a colon, for parts that are not numbers, and for times QTime refuses, such as
// "24:00".
std::optional<QTime> meetingEventsStoredTime(const QString &text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() < 2)
        return std::nullopt;
    bool okHour = false, okMinute = false;
    const int hour = parts.at(0).trimmed().toInt(&okHour);
    const int minute = parts.at(1).trimmed().toInt(&okMinute);
    const QTime time(hour, minute);
    // The flags matter besides isValid(): toInt() yields 0 on failure, so "ab:30" would otherwise
    // pass as 00:30.
    if (!okHour || !okMinute || !time.isValid())
        return std::nullopt;
    return time;
}

// The records of a list answer (200 or 201); throws with `failText` on
// another status and with the decoding error on a bad body.
template <class T>
QList<T> meetingEventsList(const ApiResponse &response, const char *failText)
{
    if (response.statusCode != 200 && response.statusCode != 201)
        throw std::runtime_error(failText);
    const auto list = json::parseArray(response.body);
    if (!list)
        throw MeetingDecodeError(u"The answer is not a JSON list"_s);
    QList<T> records;
    // toObject() turns an element that is not an object into an empty one, so it still reaches
    // fromJson instead of being skipped. A throw there gives up the whole list, not just one
    // record.
    for (const QJsonValue &value : *list)
        records.append(T::fromJson(StoredRecord::fromAnswer(value.toObject())));
    return records;
}

} // namespace

const QList<int> &MeetingController::durationOptions()
{
    static const QList<int> options{15, 30, 45, 60};
    return options;
}

const QStringList &MeetingController::eventColors()
{
    // The first entry is also the colour eventBody() sends when none was chosen, so reordering the
    // list changes that default.
    static const QStringList colors{u"#4CAF50"_s, u"#2197F3"_s, u"#FF9800"_s, u"#E91E63"_s, u"#9C27B0"_s, u"#1E9BE1"_s};
    return colors;
}

// Replaces the list only after a complete read. On a failure the earlier entries stay in
// `eventTypes`, and `eventTypesFailure` is what tells the tabs that they are not current.
QCoro::Task<void> MeetingController::getEventType()
{
    const NewestLoad::Ticket load = m_eventTypesLoad.begin(isEventTypesLoading);
    const QPointer<MeetingController> self(this);
    auto request = service.eventTypes();
    const ApiResponse response = co_await request;
    // An older answer (one sent before a delete) is void.
    if (!self || !m_eventTypesLoad.isCurrent(load))
        co_return;
    try {
        // Decoded into a local first: if this throws, neither the list nor the failure has been
        // touched when the catch takes over. Errors end in that catch because deleteEventMeeting
        // starts this coroutine without awaiting it and would not see them.
        const QList<MeetingTypeModel> types = meetingEventsList<MeetingTypeModel>(response, "Failed to fetch event types");
        eventTypesFailure.set(std::nullopt);
        eventTypes.assignAll(types);
        platform::log::debug(u"meetings"_s, u"Print the Length:%1"_s.arg(types.size()));
    } catch (const std::exception &error) {
        eventTypesFailure.set(meetingErrorText(error));
        meetingEventsFail(errorMessage, meetingErrorText(error));
    }
    // Reached after success and failure alike, but only with the newest ticket; a superseded load
    // returned earlier and leaves the flag to its successor.
    m_eventTypesLoad.finish(load, isEventTypesLoading);
}

// The body for creating only; updateEvent builds its own from the stored record so that values the
// form does not show survive.
platform::OrderedJsonObject MeetingController::eventBody() const
{
    return platform::OrderedJsonObject{
        {u"name", eventName().trimmed()},
        {u"duration", eventDuration()},
        {u"description", eventDescription().trimmed()},
        {u"color", eventColor().isEmpty() ? eventColors().first() : eventColor()},
        {u"location_type", u"google_meet"_s},
        {u"max_days_in_future", eventMaxDays()},
        {u"min_notice_hours", eventMinNotice()},
    };
}

// Sends the event form through `send` while `busy` is on: `accepted` tells a
// good answer, `failText` stands in for a refusal without a message.
QCoro::Task<bool> MeetingController::sendEvent(platform::RxBool &busy, std::function<QCoro::Task<ApiResponse>()> send,
                                               bool (*accepted)(const ApiResponse &), QString failText)
{
    // Checked before `busy` goes on, so this early return has no flag to reset and sends nothing.
    if (eventName().trimmed().isEmpty()) {
        eventErrorMessage.set(u"Event name is required"_s);
        co_return false;
    }
    busy.set(true);
    eventErrorMessage.set(QString());
    const QPointer<MeetingController> self(this);
    auto request = send();
    const ApiResponse response = co_await request;
    // `busy` refers to a field of this controller, so once the controller is gone there is no flag
    // left to turn off.
    if (!self)
        co_return false;
    bool saved = false;
    // Only a good answer empties the form. After a failure the typed values stay, and the user can
    // correct them and send again.
    if (accepted(response)) {
        clearEvent();
        saved = true;
    } else if (response.isTransportError()) {
        eventErrorMessage.set(u"Something went wrong"_s);
    } else {
        // The server's own words win over `failText`, and they go to the form's error line rather
        // than to a toast.
        const QString message = meetingEventsMessage(response);
        eventErrorMessage.set(message.isEmpty() ? failText : message);
    }
    busy.set(false);
    co_return saved;
}

QCoro::Task<bool> MeetingController::saveEvent()
{
    const auto send = [this] { return service.createEventType(JsonBody(eventBody())); };
    // Captures nothing, which is what lets it convert to the plain function pointer sendEvent
    // takes.
    const auto accepted = [](const ApiResponse &r) { return r.statusCode == 200 || r.statusCode == 201; };
    co_return co_await sendEvent(isEventSaving, send, accepted, u"Failed to save event"_s);
}

QCoro::Task<bool> MeetingController::updateEvent(qint64 id)
{
    // The event type as stored with what the user changed: its location
    // type and an empty colour go back as they came.
    const auto send = [this, id] {
        // Built inside the lambda, so the fields are read only after sendEvent has passed the name
        // check, and before the clearEvent() that drops the stored record.
        edit_body::EditBody body(m_eventStored, m_eventEdited);
        body.put(u"name"_s, eventName().trimmed())
            .put(u"duration"_s, eventDuration())
            .put(u"description"_s, eventDescription().trimmed())
            .put(u"color"_s, eventColor().isEmpty() ? eventColors().first() : eventColor())
            .keep(u"location_type"_s)
            .put(u"max_days_in_future"_s, eventMaxDays())
            .put(u"min_notice_hours"_s, eventMinNotice())
            .keepRest();
        return service.updateEventType(id, body);
    };
    const auto accepted = [](const ApiResponse &r) { return r.isSuccess(); };
    co_return co_await sendEvent(isUpdating, send, accepted, u"Failed to update event"_s);
}

QCoro::Task<void> MeetingController::deleteEventMeeting(qint64 id)
{
    // Set directly instead of through a ticket: a delete that fails must not void a list load that
    // is already running.
    isEventTypesLoading.set(true);
    const QPointer<MeetingController> self(this);
    auto request = service.deleteEventType(id);
    const ApiResponse response = co_await request;
    if (!self)
        co_return;
    // A load still out keeps the flag: it clears it itself.
    const auto done = [this] {
        if (!m_eventTypesLoad.isRunning())
            isEventTypesLoading.set(false);
    };
    if (response.isSuccess()) {
        const QString message = meetingEventsMessage(response);
        customSnackBar(message.isEmpty() ? u"Event type deleted"_s : message, ToastType::success);
        done();
        // Supersedes any load sent before the delete, whose list still has it.
        [[maybe_unused]] auto reload = getEventType();
        co_return;
    }
    if (response.isTransportError())
        meetingEventsFail(errorMessage, response.transportError);
    else
        customSnackBar(u"Failed to delete"_s, ToastType::failed);
    done();
}

// Fills the form with marking switched off, because these sets would otherwise count as user
// edits. If the user then changes only the name, only the name is marked and the other values go
// back as stored.
void MeetingController::loadEventForEdit(const MeetingTypeModel &type)
{
    m_markEventEdits = false;
    m_eventStored = type.stored;
    eventName.set(type.name);
    eventDescription.set(type.description);
    eventDuration.set(type.duration);
    eventColor.set(type.color);
    eventMaxDays.set(type.maxDaysInFuture);
    eventMinNotice.set(type.minNoticeHours);
    // Marks left from an earlier form are dropped before marking starts again; kept, they would
    // make untouched values of this event type count as changed.
    m_eventEdited.clear();
    m_markEventEdits = true;
}

// Leaves marking off, so typing into a create form records no edits until loadEventForEdit turns
// it on again. Runs after each accepted save as well.
void MeetingController::clearEvent()
{
    m_markEventEdits = false;
    m_eventStored = StoredRecord();
    eventName.set(QString());
    eventDescription.set(QString());
    eventColor.set(QString());
    eventErrorMessage.set(QString());
    // The same starting values as in the field declarations; keep both places in step.
    eventMaxDays.set(60);
    eventMinNotice.set(4);
}

// Gives the saved invitation code, not an address. A missing entry and a blank one both come back
// empty, which the booking-link methods read as having no code.
QString MeetingController::defaultInviteUrl()
{
    return BoxStore::store().getString(BoxKeys::invitationCode).value_or(QString()).trimmed();
}

namespace {

// The web app's address without its trailing slashes; empty unless it is
// an http(s) address with a host.
QString meetingWebAppBase()
{
    // The slashes at the end are stripped because bookingLink appends a path that starts with one.
    QString base = EnvSettings::value(u"WEB_APP_URL"_s).value_or(QString()).trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    const QUrl address(base);
    const QString scheme = address.scheme().toLower();
    // A bare host name without a scheme parses as a relative path with an empty host, so it is
    // refused here too.
    if (!address.isValid() || address.host().isEmpty() || (scheme != u"https" && scheme != u"http"))
        return {};
    return base;
}

} // namespace

std::optional<QString> MeetingController::bookingLink(const MeetingTypeModel &type)
{
    const QString code = defaultInviteUrl();
    const QString base = meetingWebAppBase();
    if (code.isEmpty() || base.isEmpty())
        return std::nullopt;
    // The code and the slug are encoded one by one, with the separators added outside. Code "ab12"
    // and slug "intro" put "/ext/meeting/ab12/intro" after the base.
    return base + u"/ext/meeting/"_s + platform::url::pathSegment(code) + u'/' + platform::url::pathSegment(type.slug);
}

// Tests the same two conditions as bookingLink, so a new reason for having no link belongs in
// both. With both missing, the code is the one reported.
QString MeetingController::bookingLinkUnavailable()
{
    if (defaultInviteUrl().isEmpty())
        return u"There is no booking link yet: no invitation code is saved for your account."_s;
    if (meetingWebAppBase().isEmpty())
        return u"There is no booking link: the web app's address (WEB_APP_URL) is not set."_s;
    return {};
}

void MeetingController::copyBookingLink(QWidget *context, const MeetingTypeModel &type)
{
    if (const std::optional<QString> link = bookingLink(type))
        copyMeetingLink(context, *link);
    else
        customSnackBar(context, bookingLinkUnavailable(), ToastType::failed);
}

QColor MeetingController::hexToColor(const QString &text)
{
    // "#2197F3" becomes "2197F3", then "FF2197F3", and so the opaque value 0xFF2197F3.
    QString digits = QString(text).remove(u'#').toUpper();
    if (digits.size() == 6)
        digits.prepend(u"FF"_s);
    bool ok = false;
    const quint64 value = digits.toULongLong(&ok, 16);
    if (!ok || digits.isEmpty())
        throw std::invalid_argument("Invalid colour: not a hexadecimal text");
    // fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb would ignore. The
    // mask keeps the low 32 bits, so only the last eight digits of a longer text count.
    return QColor::fromRgba(QRgb(value & 0xFFFFFFFFu));
}

// Never throws, unlike hexToColor, so it can be used while painting stored values. Only one
// leading "#" is dropped: "##2197F3" fails the pattern and gives the fallback.
QColor MeetingController::swatchColor(const QString &text)
{
    const QString digits = text.startsWith(u'#') ? text.mid(1) : text;
    static const QRegularExpression sixDigits(u"^[0-9A-Fa-f]{6}$"_s);
    if (!sixDigits.match(digits).hasMatch())
        return QColor(0x21, 0x96, 0xF3);
    return QColor(u'#' + digits);
}

void MeetingController::copyMeetingLink(QWidget *context, const QString &link)
{
    if (link.isEmpty())
        return;
    auto *registry = platform::PluginRegistry::instance();
    auto *clipboard = registry ? registry->find<platform::ClipboardPlugin>() : nullptr;
    // A missing registry and a missing plugin end in the same message, so the user is not told
    // that a link was copied when none was.
    if (!clipboard) {
        customSnackBar(context, u"Copying is not available"_s, ToastType::failed);
        return;
    }
    clipboard->setText(link);
    customSnackBar(context, u"Link copied to clipboard"_s, ToastType::success);
}

// 45 gives "45 Min", 60 "1 Hour", 90 "1 Hour 30 Min" and 120 "2 Hours".
QString MeetingController::formatDuration(int minutes)
{
    if (minutes < 60)
        return QString::number(minutes) + u" Min"_s;
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    QString text = hours == 1 ? u"1 Hour"_s : QString::number(hours) + u" Hours"_s;
    if (rest != 0)
        text += u' ' + QString::number(rest) + u" Min"_s;
    return text;
}

// A text that does not read as a time comes back unchanged, so a list row still shows something.
// Seconds are dropped: "13:30:00" gives "1:30 pm".
QString MeetingController::to12HourFormat(const QString &text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() < 2)
        return text;
    bool okHour = false, okMinute = false;
    const int hour = parts.at(0).toInt(&okHour);
    const int minute = parts.at(1).toInt(&okMinute);
    if (!okHour || !okMinute || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return text;
    // Hours 0 and 12 both leave remainder 0 and must read as 12: "00:05" gives "12:05 am" and
    // "12:05" gives "12:05 pm".
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return u"%1:%2 %3"_s.arg(QString::number(twelve), QString::number(minute).rightJustified(2, QChar(u'0')),
                             hour < 12 ? u"am"_s : u"pm"_s);
}

QCoro::Task<void> MeetingController::getAvailiablity()
{
    // Takes no flag, unlike the event-type load, because the busy state here also depends on
    // running writes and is worked out in showAvailabilityBusy.
    const NewestLoad::Ticket load = m_availabilityLoad.begin();
    showAvailabilityBusy();
    const QPointer<MeetingController> self(this);
    auto request = service.workingHours();
    const ApiResponse response = co_await request;
    if (!self || !m_availabilityLoad.isCurrent(load))
        co_return;
    try {
        QList<AvailabilityModel> days = meetingEventsList<AvailabilityModel>(response, "Failed to fetch select availability types");
        // A day with writes still out stays as shown: they settle it.
        for (AvailabilityModel &day : days)
            if (m_dayWrites.isWriting(day.id))
                for (const AvailabilityModel &shown : availabilityList())
                    if (shown.id == day.id)
                        day = shown;
        availabilityList.assignAll(days);
        availabilityFailure.set(std::nullopt);
    } catch (const std::exception &error) {
        availabilityFailure.set(meetingErrorText(error));
        meetingEventsFail(errorMessage, meetingErrorText(error));
    }
    // Must come before the busy update, which asks whether the load is still running and would
    // otherwise leave the flag on.
    m_availabilityLoad.finish(load);
    showAvailabilityBusy();
}

// Worked out afresh from both sources rather than switched on and off, so a load that ends while
// one write is still out keeps the flag on. `m_dayWrites` calls it too, through the callback given
// in its declaration.
void MeetingController::showAvailabilityBusy()
{
    isAvailabilityLoading.set(m_availabilityLoad.isRunning() || m_dayWrites.running() > 0);
}

namespace {

// The value of a day's `key` ("start_time", "end_time", "is_available").
QVariant meetingDayValue(const AvailabilityModel &day, const QString &key)
{
    // Any key other than the two times is read as `is_available`, here and in meetingDayWith, so a
    // new key needs a branch in both.
    if (key == u"start_time")
        return day.startTime;
    if (key == u"end_time")
        return day.endTime;
    return day.isAvailable;
}

AvailabilityModel meetingDayWith(AvailabilityModel day, const QString &key, const QVariant &value)
{
    if (key == u"start_time")
        day.startTime = value.toString();
    else if (key == u"end_time")
        day.endTime = value.toString();
    else
        day.isAvailable = value.toBool();
    return day;
}

} // namespace

// Returns true only when the server accepted the write. False also covers an index out of range
// and a day that left the list before its turn, in which case nothing is sent.
QCoro::Task<bool> MeetingController::changeAvailability(int index, AvailabilityModel changed, QString key)
{
    if (index < 0 || index >= availabilityList.size())
        co_return false;
    // The day is followed by id from here on: a reload can replace the list during an await, and
    // the index might then mean another day.
    const qint64 dayId = availabilityList.at(index).id;
    // Only the value under `key` is taken from `changed`. Its other fields are ignored, so a copy
    // that has grown old cannot overwrite them.
    const QVariant mine = meetingDayValue(changed, key);
    // Puts `change` over the day as it is shown now.
    const auto changeDay = [this, dayId](const std::function<void(AvailabilityModel &)> &change) {
        // Works on a copy and assigns the whole list back, so the change goes through the
        // observable list. A day no longer in the list is simply not found.
        QList<AvailabilityModel> days = availabilityList();
        for (AvailabilityModel &day : days)
            if (day.id == dayId)
                change(day);
        availabilityList.assignAll(days);
    };
    const auto shownDay = [this, dayId]() -> std::optional<AvailabilityModel> {
        for (const AvailabilityModel &day : availabilityList())
            if (day.id == dayId)
                return day;
        return std::nullopt;
    };
    // Read before the new value is shown; afterwards it would equal `mine` and be no use for going
    // back.
    const QVariant before = meetingDayValue(availabilityList.at(index), key);
    // Shown at once; sent once the day's earlier writes ended.
    changeDay([&](AvailabilityModel &day) { day = meetingDayWith(day, key, mine); });
    RowWrites::Turn turn = m_dayWrites.begin(dayId);
    const QPointer<MeetingController> self(this);
    co_await turn.ready();
    const std::optional<AvailabilityModel> day = self ? shownDay() : std::nullopt;
    if (!day)
        co_return false;
    // The day as stored now (the earlier writes' answers in it) with the
    // one value this edit changed.
    edit_body::EditBody body(day->stored, {key});
    // Puts this edit's value back over the shown day, which a later edit may have changed during
    // the wait. If the start was set to 09:00 and then 10:00, the first write still sends 09:00
    // and the second sends 10:00.
    const AvailabilityModel sent = meetingDayWith(*day, key, mine);
    body.put(u"start_time"_s, sent.startTime)
        .put(u"end_time"_s, sent.endTime)
        .put(u"is_available"_s, sent.isAvailable)
        .keepRest();
    auto request = service.updateWorkingHours(dayId, body);
    const ApiResponse response = co_await request;
    if (!self)
        co_return false;
    const bool saved = response.statusCode == 200 || response.statusCode == 201;
    if (saved) {
        // Only the stored record takes in the answer. The shown values are left alone, so a later
        // edit already on screen is not undone.
        changeDay([&](AvailabilityModel &shown) { shown.stored = shown.stored.updatedBy(body.sentKeys(), response); });
        const QString message = meetingEventsMessage(response);
        customSnackBar(message.isEmpty() ? u"Working hours updated"_s : message, ToastType::success);
    } else {
        // The server kept the stored value: so does the day, unless a later
        // edit of the same value is shown over this one.
        changeDay([&](AvailabilityModel &shown) {
            // With 08:00 stored and 09:00 refused, a day still showing 09:00 returns to 08:00,
            // while one showing 10:00 by now is left for that edit's own write to settle. The
            // stored value is preferred because `before` may itself be an earlier edit that was
            // refused; `before` serves only when the record lacks the key.
            if (meetingDayValue(shown, key) == mine)
                shown = meetingDayWith(shown, key, shown.stored.contains(key) ? shown.stored.value(key).toVariant() : before);
        });
        meetingEventsFail(errorMessage, response.isTransportError() ? response.transportError
                                                                    : u"Failed to fetch time availability"_s);
    }
    co_return saved;
}

QCoro::Task<bool> MeetingController::toggleAvailability(int index, bool isAvailable)
{
    // Checked here as well as in changeAvailability, because at(index) below runs before that
    // method gets to its own check.
    if (index < 0 || index >= availabilityList.size())
        co_return false;
    co_return co_await changeAvailability(index, availabilityList.at(index).copyWith(std::nullopt, std::nullopt, isAvailable),
                                          u"is_available"_s);
}

QCoro::Task<void> MeetingController::pickStartTime(QWidget *parent, int index) { co_await pickTime(parent, index, true); }

QCoro::Task<void> MeetingController::pickEndTime(QWidget *parent, int index) { co_await pickTime(parent, index, false); }

QCoro::Task<void> MeetingController::pickTime(QWidget *parent, int index, bool start)
{
    if (index < 0 || index >= availabilityList.size())
        co_return;
    // This reference is used only up to the dialog; a list replaced while the dialog is open could
    // leave it dangling.
    const AvailabilityModel &day = availabilityList.at(index);
    const auto initial = meetingEventsStoredTime(start ? day.startTime : day.endTime);
    // Without a readable stored time there is nothing to start the picker from, so no dialog
    // opens.
    if (!initial)
        co_return;
    const QPointer<MeetingController> self(this);
    const auto picked = co_await PlatformPickers::pickTime(parent, *initial);
    // The list may have become shorter while the dialog was open, so the upper bound is tested
    // again. A dialog closed without a choice also ends here, with nothing written.
    if (!self || !picked || index >= availabilityList.size())
        co_return;
    // 24-hour text without seconds, so a stored "09:00:00" moved to a quarter past two in the
    // afternoon is sent as "14:15".
    const QString text = picked->toString(u"HH:mm"_s);
    const AvailabilityModel &current = availabilityList.at(index);
    co_await changeAvailability(index, start ? current.copyWith(text) : current.copyWith(std::nullopt, text),
                                start ? u"start_time"_s : u"end_time"_s);
}
