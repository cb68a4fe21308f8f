/*
 * Handles the zone, the day and the slot grid that the meeting forms choose from. A chosen day
 * leads to fetchAvailableTimeSlots, which asks the server for free ranges, starts from a grid with
 * every slot disabled and enables those the ranges cover. Zone, duration and day can change while
 * a request is out, so an answer is used only if it still matches all three. For a meeting being
 * edited, loadSlotsFromMeetingOnly builds the first grid without a request, and keepEditedSlotFree
 * restores the meeting's own slot after later loads.
 */
#include "app/meetings/meeting_controller.h"

#include "app/core/load_result.h"
#include "app/meetings/meeting_time.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/clock/clock.h"
#include "platform/clock/timer.h"
#include "platform/json/json_read.h"

#include <QPointer>

using namespace Qt::StringLiterals;
namespace json = platform::json;

// The length is held as text, such as the default "30m", and parsed on each call, so the grid and
// the request bodies work from the same field.
int MeetingController::durationInMinutes() const { return MeetingTime::durationMinutes(selectedDuration()); }

// Finds the zone name to send: the id if there is one, else a guess from the label. May return an
// empty text or a name Qt does not know; chosenZone covers both.
QString MeetingController::zoneForServer() const
{
    if (!timeZoneId().trimmed().isEmpty())
        return timeZoneId().trimmed();
    // A label without an id: its last word, read as a zone id or the end
    // of one ("Kolkata" → "Asia/Kolkata").
    const QStringList words = timeZoneLabel().trimmed().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QString();
    const QString last = words.last();
    if (QTimeZone::isTimeZoneIdAvailable(last.toUtf8()))
        return last;
    // The slash makes the match cover a whole name part: "York" does not match "America/New_York",
    // since that ends in "_York". The first match in Qt's list wins.
    const QByteArray suffix = u'/' + last.toUtf8();
    for (const QByteArray &id : QTimeZone::availableTimeZoneIds())
        if (id.endsWith(suffix))
            return QString::fromUtf8(id);
    return last;
}

// Falls back to the local zone for an unknown id, because a QTimeZone built from one would be
// invalid and of no use for slot times.
QTimeZone MeetingController::chosenZone() const
{
    const QByteArray id = zoneForServer().toUtf8();
    return QTimeZone::isTimeZoneIdAvailable(id) ? QTimeZone(id) : MeetingTime::localZone();
}

void MeetingController::setTimeZone(const QString &ianaId, std::optional<QString> label)
{
    const QTimeZone zone(ianaId.toUtf8());
    const QDateTime now = platform::Clock::currentDateTimeUtc();
    timeZoneName.set(ianaId);
    // Id first: the label's watcher then reloads with the new zone.
    timeZoneId.set(ianaId);
    // Without a given label one is made for the present moment; an id Qt does not know is shown as
    // it stands.
    timeZoneLabel.set(label.value_or(zone.isValid() ? MeetingTime::zoneLabel(zone, now) : ianaId));
}

void MeetingController::loadTimeZone()
{
    const QTimeZone local = MeetingTime::localZone();
    setTimeZone(QString::fromUtf8(local.id()));
}

void MeetingController::selectDay(const QDate &date)
{
    selectedDate.set(date);
    // The slot belonged to the previous day, so it is dropped before the new day's grid arrives.
    selectedSlot.set(std::nullopt);
    [[maybe_unused]] auto loading = fetchAvailableTimeSlots(date);
}

QCoro::Task<void> MeetingController::fetchAvailableTimeSlots(QDate date)
{
    isSlotAvailable.set(true);
    // The ticket identifies this load. If the user picks 3 March and then 4 March, the second call
    // begins a newer load and the answer for the 3rd is no longer current.
    const NewestLoad::Ticket load = m_slotLoads.begin(isSlotLoading);
    // Zone and length are read before the await: they are compared with the fields afterwards, and
    // the grid is built from these copies.
    const QString zoneId = zoneForServer();
    const QTimeZone zone = chosenZone();
    const int minutes = durationInMinutes();
    const QPointer<MeetingController> self(this);
    auto request = service.freeSlots(date, zoneId);
    const ApiResponse response = co_await request;
    if (!self)
        co_return;
    // An answer for a day, zone or length no longer chosen is dropped.
    const bool stale = !m_slotLoads.isCurrent(load)
        || (selectedDate() && *selectedDate() != date) || zoneForServer() != zoneId || durationInMinutes() != minutes;
    if (stale) {
        m_slotLoads.finish(load, isSlotLoading);
        co_return;
    }
    // A failed load leaves no slot of another day (or zone, or length) to
    // pick: the grid is emptied and the reason kept for the slot views.
    const auto failed = [this](const QString &reason) {
        timeSlots.clear();
        selectedSlot.set(std::nullopt);
        slotLoadFailure.set(reason);
        customSnackBar(u"Time Slots Not Available"_s, ToastType::failed);
    };
    if (response.statusCode == 200) {
        try {
            const auto body = json::parseObject(response.body);
            if (!body)
                throw MeetingDecodeError(u"The answer is not a JSON object"_s);
            const TimeSlotModel model = TimeSlotModel::fromJson(*body);
            // Starts fully disabled, and each free range then enables its slots in the same grid.
            // No ranges at all leave every slot disabled.
            QStringList grid = MeetingTime::fullDayDisabledSlots(date, minutes, zone);
            for (const FreeSlot &free : model.freeSlots)
                MeetingTime::markSlotsEnabled(grid, free.freeFrom, free.freeTo, minutes, zone);
            slotLoadFailure.set(std::nullopt);
            timeSlots.assignAll(grid);
            // Has to follow the assignment, since it reads the grid back from timeSlots.
            keepEditedSlotFree();
            isSlotAvailable.set(!model.freeSlots.isEmpty());
        } catch (const std::exception &) {
            failed(responseFailureReason(response, true));
        }
    } else {
        const auto body = json::parseObject(response.body);
        const QString error = body ? json::string(*body, {u"error"}) : QString();
        if (error == u"Invalid timezone") {
            // The zone is refused: the views ask for another one.
            timeSlots.clear();
            selectedSlot.set(std::nullopt);
            // A refused zone is told apart from a failed load: here the reason is empty and
            // isSlotAvailable is false, whereas a failed load sets a reason and leaves
            // isSlotAvailable true.
            slotLoadFailure.set(std::nullopt);
            isSlotAvailable.set(false);
            customSnackBar(u"Time Slots Not Available"_s, ToastType::failed);
        } else {
            failed(responseFailureReason(response));
        }
    }
    m_slotLoads.finish(load, isSlotLoading);
}

void MeetingController::retrySlots()
{
    if (selectedDate())
        [[maybe_unused]] auto loading = fetchAvailableTimeSlots(*selectedDate());
}

void MeetingController::keepEditedSlotFree()
{
    // The meeting being edited occupies its own slot in the calendar; it
    // stays free (and chosen) in its editor.
    if (editingMeetingId() == 0 || !selectedDate())
        return;
    const QDate day = QDate::fromString(editingMeeting.meetingDate, Qt::ISODate);
    const QString own = editingMeeting.meetingSlot.trimmed();
    if (day != *selectedDate() || own.isEmpty())
        return;
    QList<QString> grid = timeSlots();
    for (QString &entry : grid) {
        // The bare label is compared because a disabled entry differs from the plain one; writing
        // the plain label back is what frees the slot. The grid is a copy, so it is assigned
        // again, and only on a match.
        if (MeetingTime::bareLabel(entry) == own) {
            entry = own;
            timeSlots.assignAll(grid);
            return;
        }
    }
}

// Needs zone and duration to be set already, as the grid is built from those fields. A missing or
// unreadable date, or a missing slot, leaves grid and selection untouched.
void MeetingController::loadSlotsFromMeetingOnly(const MeetingModel &meeting)
{
    if (meeting.meetingDate.isEmpty() || meeting.meetingSlot.isEmpty())
        return;
    // Only the date part is read: "2025-03-04T09:00" is cut to "2025-03-04".
    const QDate day = QDate::fromString(meeting.meetingDate.left(10), Qt::ISODate);
    if (!day.isValid())
        return;
    const QString own = meeting.meetingSlot.trimmed();
    QStringList grid = MeetingTime::fullDayDisabledSlots(day, durationInMinutes(), chosenZone());
    for (QString &entry : grid) {
        if (MeetingTime::bareLabel(entry) == own) {
            entry = own;
            break;
        }
    }
    timeSlots.assignAll(grid);
    m_slotReload->stop();
    selectedDate.set(day);
    // Set after the day, since a new day empties the slot. It is chosen even when the grid has no
    // entry for it.
    selectedSlot.set(own);
}

void MeetingController::onCalendarStatus(std::optional<bool> connected)
{
    // An unknown status and a disconnected calendar are treated alike: no day is chosen and
    // nothing is loaded.
    if (!connected || !*connected)
        return;
    // The date is taken after conversion to the local zone: 23:30 UTC on 4 March is already 5
    // March at UTC+1.
    const QDate today = platform::Clock::currentDateTimeUtc().toTimeZone(MeetingTime::localZone()).date();
    selectedDate.set(today);
    [[maybe_unused]] auto loading = fetchAvailableTimeSlots(today);
}
