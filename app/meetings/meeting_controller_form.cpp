/*
 * Checks the meeting forms and turns them into requests: one path creates a meeting, the other
 * edits a stored one. saveMeeting builds its body with generateMeetingBody, which throws when a
 * field is missing, while saveUpdateMeeting uses generateUpdateMeetingBody, which returns no body
 * instead. Both paths share the date, slot, duration, zone, attendee and description fields, so a
 * successful save ends by emptying them. An edit starts in meetingArguments, which fills the
 * fields with marking switched off; after that the watchers from watchEditMarks record which keys
 * the user changed.
 */
#include "app/meetings/meeting_controller.h"
#include "app/ui_kit/widgets/layout_clear.h"

#include "app/core/session_cache.h"
#include "app/core/shared_pref.h"
#include "app/meetings/meeting_time.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/json/json_read.h"
#include "platform/log/logger.h"

#include <QJsonArray>
#include <QLayout>
#include <QPointer>
#include <QRegularExpression>

#include <stdexcept>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

// Takes the server's own "message" when the body is a JSON object that has one. A body that is no
// JSON object, or one with an empty message, gives the fallback, so the snack bar has a text
// either way.
QString meetingFormMessage(const ApiResponse &response, const QString &fallback)
{
    const auto body = json::parseObject(response.body);
    const QString message = body ? json::string(*body, {u"message"}) : QString();
    return message.isEmpty() ? fallback : message;
}

// Keeps the order in which the addresses were added; an empty list gives an empty array.
platform::OrderedJsonArray meetingFormList(const QList<QString> &values)
{
    platform::OrderedJsonArray list;
    for (const QString &value : values)
        list.append(value);
    return list;
}

} // namespace

void MeetingController::getLoginUserEmail()
{
    // An empty preference leaves organizerEmail as it was instead of blanking it.
    const QString email = SharedPref::readString(PrefKeys::userEmailKey);
    if (!email.isEmpty())
        organizerEmail.set(email);
}

bool MeetingController::isValidEmail(const QString &text)
{
    static const QRegularExpression pattern(u"^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$"_s);
    return pattern.match(text).hasMatch();
}

void MeetingController::addEmail(QWidget *context)
{
    // Trimmed before the check because the pattern admits no spaces. Blank input is ignored
    // without a message.
    const QString email = emailController().trimmed();
    if (email.isEmpty())
        return;
    if (!isValidEmail(email)) {
        DesktopToasts::show(context, u"Please enter a valid email"_s, ToastType::warning, std::chrono::seconds(4));
        return;
    }
    if (attendees().contains(email)) {
        DesktopToasts::show(context, u"Email already added"_s, ToastType::warning, std::chrono::seconds(4));
        return;
    }
    attendees.add(email);
    // The input is emptied only after a successful add; a refused address stays in the field to be
    // corrected.
    emailController.set(QString());
}

void MeetingController::removeEmail(const QString &email) { attendees.removeOne(email); }

// Receives the record a meeting is being made for. Another record replaces the attendee list,
// while the same record handed over again keeps the attendees already entered and at most adds its
// address.
void MeetingController::handOff(const QString &type, const QString &id, const QString &email)
{
    // Type and id together identify the record: type "a" with id "7" gives "a|7", so an equal id
    // under another type still counts as a new record.
    const QString record = type + u'|' + id;
    const bool sameRecord = record == m_lastRecord;
    // Stored only after the comparison above, which needs the previous value.
    m_lastRecord = record;
    sourceType.set(type);
    sourceId.set(id);
    const QString address = email.trimmed();
    if (!sameRecord)
        attendees.assignAll(address.isEmpty() ? QList<QString>() : QList<QString>{address});
    else if (!address.isEmpty() && !attendees().contains(address))
        attendees.add(address);
}

// Builds the body for a new meeting, or throws std::runtime_error at the first field that is not
// ready. saveMeeting catches that, so no request goes out for an incomplete form.
platform::OrderedJsonObject MeetingController::generateMeetingBody()
{
    if (!selectedDate() || !selectedSlot())
        throw std::runtime_error("Date or time slot not selected");
    // A slot can be set and yet hold an empty text, which the check above lets through.
    if (selectedSlot()->isEmpty()) {
        customSnackBar(u"Please select time slot"_s, ToastType::failed);
        throw std::runtime_error("Time slot not selected");
    }
    const QString title = titleController().trimmed();
    if (title.isEmpty()) {
        customSnackBar(u"Please enter event title"_s, ToastType::failed);
        throw std::runtime_error("Event title required");
    }
    if (attendees.isEmpty()) {
        customSnackBar(u"Please add at least one attendee email"_s, ToastType::failed);
        throw std::runtime_error("Emails required");
    }
    if (selectedDuration().trimmed().isEmpty()) {
        customSnackBar(u"Please select meeting duration"_s, ToastType::failed);
        throw std::runtime_error("Duration required");
    }
    const QTimeZone zone = chosenZone();
    // Empty when the slot text gives no start and end on that day; the dereferences below rely on
    // this check.
    const auto bounds = MeetingTime::slotBounds(*selectedDate(), *selectedSlot(), zone);
    if (!bounds)
        throw std::runtime_error("Time slot not selected");
    // The form has one title field, which fills internal_name, event_title and summary alike.
    // time_zone_gmt is worked out for the start of the slot, not for the present moment, and start
    // and end go out as UTC while meeting_date and meeting_slot stay as chosen.
    return platform::OrderedJsonObject{
        {u"internal_name", title},
        {u"event_title", title},
        {u"summary", title},
        {u"description", descriptionController().trimmed()},
        {u"organizer", SessionCache::userId},
        {u"attendees", meetingFormList(attendees())},
        {u"location", u""_s},
        {u"time_duration", durationInMinutes()},
        {u"time_zone", zoneForServer()},
        {u"time_zone_gmt", MeetingTime::gmtText(zone, bounds->first)},
        {u"meeting_date", selectedDate()->toString(u"yyyy-MM-dd"_s)},
        {u"meeting_slot", *selectedSlot()},
        {u"start", MeetingTime::utcIso(bounds->first)},
        {u"end", MeetingTime::utcIso(bounds->second)},
        {u"model_id", sourceId()},
        {u"model_name", sourceType()},
    };
}

// Resolves to true once the server has accepted the meeting, even if its answer cannot be read. On
// a failure the form is left filled so the user can try again.
QCoro::Task<bool> MeetingController::saveMeeting()
{
    isSaving.set(true);
    // The controller may be destroyed while the request is out. The guard is tested after the
    // await, before any member is touched.
    const QPointer<MeetingController> self(this);
    bool created = false;
    try {
        const platform::OrderedJsonObject body = generateMeetingBody();
        auto request = service.create(JsonBody(body));
        const ApiResponse response = co_await request;
        if (!self)
            co_return false;
        if (response.statusCode == 200 || response.statusCode == 201) {
            created = true;
            const auto answer = json::parseObject(response.body);
            // The backend made the meeting; an answer we cannot read still
            // counts, and the reload below brings the row.
            if (answer && answer->value(u"meeting"_s).isObject()) {
                // An inner try, so that an unreadable meeting costs only the immediate row:
                // without it the outer catch would report a failure for a meeting that exists.
                try {
                    meetings.insert(0, MeetingModel::fromJson(StoredRecord::fromAnswer(answer->value(u"meeting"_s).toObject())));
                } catch (const std::exception &) {
                    platform::log::warning(u"meetings"_s, u"the created meeting could not be read"_s);
                }
            }
            const QString message = answer ? json::string(*answer, {u"message"}) : QString();
            customSnackBar(message.isEmpty() ? u"Meeting created successfully"_s : message, ToastType::success);
            // Started but not awaited: the task runs on by itself while the form is reset.
            [[maybe_unused]] auto reload = refreshMeetings();
            resetForm();
        } else {
            customSnackBar(response.isTransportError() ? response.transportError
                                                       : meetingFormMessage(response, u"Failed to create meeting"_s),
                           ToastType::failed);
        }
    } catch (const std::exception &error) {
        const QString text = meetingErrorText(error);
        platform::log::debug(u"meetings"_s, u"Meeting Section Error: "_s + text);
        customSnackBar(text, ToastType::failed);
    }
    // Reached from the catch as well, which may run after the controller is gone, hence the second
    // test of the guard.
    if (self)
        isSaving.set(false);
    co_return created;
}

// Returns the form to its defaults: no day, no slot, 30 minutes and the local zone.
// isSlotAvailable goes back to true so that an empty form does not look like a day without free
// slots.
void MeetingController::resetForm()
{
    selectedDate.set(std::nullopt);
    selectedSlot.set(std::nullopt);
    selectedDuration.set(u"30m"_s);
    loadTimeZone();
    emailController.set(QString());
    attendees.clear();
    titleController.set(QString());
    descriptionController.set(QString());
    isSlotAvailable.set(true);
    slotLoadFailure.set(std::nullopt);
    m_slotLoads.cancel(isSlotLoading); // a slot answer still out belongs to the form before
}

// Cuts the first "Exception: " out of an error text for display; the 11 is the length of that
// prefix, its space included. "Exception: Emails required" becomes "Emails required", and a text
// without the prefix comes back unchanged.
QString meetingErrorText(const std::exception &error)
{
    QString text = QString::fromUtf8(error.what());
    const qsizetype at = text.indexOf(u"Exception: "_s);
    if (at >= 0)
        text.remove(at, 11);
    return text;
}

// Fills the edit form from the selected meeting. The order matters: zone and duration are set
// before the slot grid is built from them, and marking is switched on last, so that none of these
// assignments counts as a user's edit.
void MeetingController::meetingArguments()
{
    m_markMeetingEdits = false;
    try {
        const MeetingModel meeting = selectedMeeting();
        editingMeeting = meeting;
        internalNameController.set(meeting.internalName);
        eventTitleController.set(meeting.eventTitle);
        // The stored scheduling title; the event title stands in for one the
        // meeting lacks (shown only: an untouched field sends the stored one).
        const QString scheduling = meeting.stored.value(u"scheduling_title"_s).toString();
        schedulingTitleController.set(scheduling.trimmed().isEmpty() ? meeting.eventTitle : scheduling);
        descriptionController.set(meeting.description);
        organizerNameController.set(meeting.organizerName);
        // The meeting's own zone, without reloading the day it is on.
        selectedDate.set(std::nullopt);
        // The number goes back to the text form the duration field uses: 45 becomes "45m".
        selectedDuration.set(QString::number(meeting.timeDuration) + u'm');
        const QTimeZone zone(meeting.timeZone.toUtf8());
        // A known zone keeps the meeting's own label, for example "GMT+05:30" and "Asia/Kolkata"
        // joined by a space. Without a stored GMT text setTimeZone makes the label itself, and an
        // unknown zone falls back to the local one.
        if (QTimeZone::isTimeZoneIdAvailable(meeting.timeZone.toUtf8()))
            setTimeZone(QString::fromUtf8(zone.id()), meeting.timeZoneGmt.isEmpty()
                                                          ? std::nullopt
                                                          : std::optional<QString>(meeting.timeZoneGmt + u' ' + meeting.timeZone));
        else
            loadTimeZone();
        // Drops a slot reload that the changes of zone and duration may have scheduled; the grid
        // comes from the meeting further down.
        m_slotReload->stop();
        attendees.assignAll(meeting.attendees);
        // False for "scheduled" in any letter case, true for every other status, an empty one
        // included.
        cancelReschedule.set(meeting.status.compare(u"SCHEDULED"_s, Qt::CaseInsensitive) != 0);
        editingMeetingId.set(int(meeting.id));
        loadSlotsFromMeetingOnly(meeting);
        // Marks left from an earlier edit must go before marking starts, or their keys would count
        // as changed in this meeting too.
        m_meetingEdited.clear();
        m_markMeetingEdits = true;
    } catch (const std::exception &error) {
        platform::log::debug(u"meetings"_s, u"Edit Prefill Error: "_s + meetingErrorText(error));
        customSnackBar(u"Failed to load meeting details"_s, ToastType::failed);
    }
}

// Ties each form field to the body keys it decides. The meeting and event forms have separate
// switches and mark sets, so filling one form never marks keys of the other.
void MeetingController::watchEditMarks()
{
    const auto marks = [this](auto &field, bool &on, edit_body::EditedKeys &edited, QStringList keys) {
        // The switch and the mark set are captured by reference, so the watcher sees their state
        // at the time of the change; the keys are copied because the list ends with the call.
        field.watch(this, [&on, &edited, keys] {
            if (!on)
                return;
            for (const QString &key : keys)
                edited.mark(key);
        });
    };
    marks(internalNameController, m_markMeetingEdits, m_meetingEdited, {u"internal_name"_s});
    // One field decides two keys, because the update body sends the event title as the summary
    // too.
    marks(eventTitleController, m_markMeetingEdits, m_meetingEdited, {u"event_title"_s, u"summary"_s});
    marks(descriptionController, m_markMeetingEdits, m_meetingEdited, {u"description"_s});
    marks(schedulingTitleController, m_markMeetingEdits, m_meetingEdited, {u"scheduling_title"_s});
    marks(attendees, m_markMeetingEdits, m_meetingEdited, {u"attendees"_s});
    marks(cancelReschedule, m_markMeetingEdits, m_meetingEdited, {u"cancel_reschedule"_s});
    // A new day, duration or zone empties the slot; picking one sets the
    // whole schedule as shown.
    selectedSlot.watch(this, [this](const std::optional<QString> &slot) {
        // An emptied slot marks nothing: the schedule is incomplete until a slot is picked, and
        // then its seven keys are marked together so that they go out as a consistent set.
        if (!m_markMeetingEdits || !slot)
            return;
        for (const QString &key : {u"time_duration"_s, u"time_zone"_s, u"time_zone_gmt"_s, u"meeting_date"_s,
                                   u"meeting_slot"_s, u"start"_s, u"end"_s})
            m_meetingEdited.mark(key);
    });
    marks(eventName, m_markEventEdits, m_eventEdited, {u"name"_s});
    marks(eventDescription, m_markEventEdits, m_eventEdited, {u"description"_s});
    marks(eventDuration, m_markEventEdits, m_eventEdited, {u"duration"_s});
    marks(eventColor, m_markEventEdits, m_eventEdited, {u"color"_s});
    marks(eventMaxDays, m_markEventEdits, m_eventEdited, {u"max_days_in_future"_s});
    marks(eventMinNotice, m_markEventEdits, m_eventEdited, {u"min_notice_hours"_s});
}

// Checks the edit form and builds its body. The first missing field shows its own message and
// yields nullopt, which saveUpdateMeeting takes as a reason to stop.
std::optional<edit_body::EditBody> MeetingController::generateUpdateMeetingBody()
{
    auto refuse = [](const QString &text) {
        customSnackBar(text, ToastType::failed);
        return std::optional<edit_body::EditBody>();
    };
    if (!selectedDate())
        return refuse(u"Meeting date is required"_s);
    if (!selectedSlot() || selectedSlot()->isEmpty())
        return refuse(u"Meeting time slot is required"_s);
    if (internalNameController().trimmed().isEmpty())
        return refuse(u"Internal name is required"_s);
    if (eventTitleController().trimmed().isEmpty())
        return refuse(u"Event title is required"_s);
    if (schedulingTitleController().trimmed().isEmpty())
        return refuse(u"Scheduling title is required"_s);
    if (attendees.isEmpty())
        return refuse(u"Please add at least one attendee email"_s);
    if (selectedDuration().trimmed().isEmpty())
        return refuse(u"Meeting duration is required"_s);
    if (zoneForServer().isEmpty())
        return refuse(u"Time zone is required"_s);
    const QTimeZone zone = chosenZone();
    const auto bounds = MeetingTime::slotBounds(*selectedDate(), *selectedSlot(), zone);
    if (!bounds)
        return refuse(u"Meeting time slot is required"_s);
    // The organizer and the location are the meeting's own: they go back as
    // stored, as does every value the user left alone.
    edit_body::EditBody body(editingMeeting.stored, m_meetingEdited);
    // Each key is named along with its current form value, and the marks passed to the constructor
    // tell which of those the user changed. keepRest comes last, after all the keys that are
    // handled by name.
    body.put(u"internal_name"_s, internalNameController().trimmed())
        .keep(u"organizer"_s)
        .put(u"event_title"_s, eventTitleController().trimmed())
        .put(u"cancel_reschedule"_s, cancelReschedule())
        .put(u"description"_s, descriptionController().trimmed())
        .put(u"scheduling_title"_s, schedulingTitleController().trimmed())
        .put(u"attendees"_s, meetingFormList(attendees()))
        .putWith(u"time_duration"_s, [this] { return durationInMinutes(); })
        .putWith(u"time_zone"_s, [this] { return zoneForServer(); })
        .putWith(u"time_zone_gmt"_s, [&] { return MeetingTime::gmtText(zone, bounds->first); })
        .put(u"meeting_date"_s, selectedDate()->toString(u"yyyy-MM-dd"_s))
        .put(u"meeting_slot"_s, *selectedSlot())
        .put(u"summary"_s, eventTitleController().trimmed())
        .keep(u"location"_s)
        .put(u"start"_s, MeetingTime::utcIso(bounds->first))
        .put(u"end"_s, MeetingTime::utcIso(bounds->second))
        .keepRest();
    return body;
}

QCoro::Task<bool> MeetingController::saveUpdateMeeting()
{
    // Id 0 stands for no meeting being edited, as clearMeetingEditFields leaves it.
    if (editingMeetingId() == 0)
        co_return false;
    isUpdating.set(true);
    const auto body = generateUpdateMeetingBody();
    if (!body) {
        // Each early return past this point has to lower isUpdating again, unless the controller
        // itself is gone.
        isUpdating.set(false);
        co_return false;
    }
    const QPointer<MeetingController> self(this);
    auto request = service.update(editingMeetingId(), *body);
    const ApiResponse response = co_await request;
    if (!self)
        co_return false;
    bool updated = false;
    if (response.statusCode == 200) {
        updated = true;
        editingMeeting.stored = editingMeeting.stored.updatedBy(body->sentKeys(), response);
        customSnackBar(u"Meeting updated successfully"_s, ToastType::success);
        [[maybe_unused]] auto reload = refreshMeetings();
        // Only after success: a failed update keeps the fields, the marks and the id, so the same
        // edit can be sent again.
        clearMeetingEditFields();
    } else if (response.isTransportError()) {
        customSnackBar(u"Something went wrong. Please try again later"_s, ToastType::failed);
    } else {
        customSnackBar(meetingFormMessage(response, u"Failed to update meeting"_s), ToastType::failed);
    }
    isUpdating.set(false);
    co_return updated;
}

void MeetingController::clearMeetingEditFields()
{
    // Switched off first, or emptying the fields below would be recorded as edits. The next
    // meetingArguments clears the marks and switches it on again.
    m_markMeetingEdits = false;
    internalNameController.set(QString());
    organizerNameController.set(QString());
    eventTitleController.set(QString());
    schedulingTitleController.set(QString());
    descriptionController.set(QString());
    selectedDate.set(std::nullopt);
    selectedSlot.set(std::nullopt);
    selectedDuration.set(u"30m"_s);
    loadTimeZone();
    attendees.clear();
    emailController.set(QString());
    cancelReschedule.set(false);
    editingMeetingId.set(0);
    editingMeeting = MeetingModel();
}

