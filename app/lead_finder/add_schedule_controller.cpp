/*
 * Holds the editor for one recurring search, fills it from a stored schedule or from defaults, and
 * sends the result to the server. The constructor loads the stored values first and attaches the
 * change watchers last, so the set of edited keys starts after loading. On save, body() collects
 * the values shown, and for an existing schedule editBody() combines them with the stored record
 * and the edited keys. Saving goes through the service and then reloads the lead finder's list,
 * while deleting goes through the lead finder itself. Both raise the shared saving flag while they
 * run and check after each wait that the controller still exists.
 */
#include "app/lead_finder/add_schedule_controller.h"

#include "app/lead_finder/find_leads_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/locator/locator.h"
#include "platform/log/logger.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

// Without a stored schedule the form keeps its declared defaults and gets no watchers, since a new
// schedule is sent whole from body() and needs no record of edits.
AddScheduleController::AddScheduleController(std::optional<FindLeadsScheduleModel> schedule)
    : edited(std::move(schedule))
{
    if (!edited)
        return;
    const FindLeadsScheduleModel &s = *edited;
    nameController.set(s.name);
    icpId.set(s.userIcp);
    // A stored value the editor cannot show is kept as it is, so that saving
    // a rename leaves the rest of the schedule as the server holds it.
    QString storedFrequency = u"Daily"_s;
    // The match ignores case and takes the option's own spelling, because dayOptions() compares
    // exactly: a stored "weekly" becomes "Weekly", while an unknown "hourly" stays at "Daily".
    for (const QString &option : frequencyOptions()) {
        if (option.compare(s.frequency, Qt::CaseInsensitive) == 0)
            storedFrequency = option;
    }
    frequency.set(storedFrequency);
    const QList<ScheduleChoice> days = dayOptions(storedFrequency);
    const bool knownDay = std::any_of(days.cbegin(), days.cend(), [&s](const ScheduleChoice &c) { return c.value == s.day; });
    // A day outside the options is kept as long as it has text. For "Weekly", a stored "Sunday"
    // stays "Sunday", but an empty day becomes "Monday". For "Daily" the empty day is itself the
    // one option.
    day.set(knownDay || !s.day.isEmpty() ? s.day : days.first().value);
    // The clamp runs on 64 bits before the cast to int, so a huge stored number cannot wrap: 0
    // shows as 1 and 500 as 200.
    cap.set(int(std::clamp<qint64>(s.cap, kMinCap, kMaxCap)));
    const auto &destinations = destinationOptions();
    const bool knownDestination = std::any_of(destinations.cbegin(), destinations.cend(),
                                              [&s](const ScheduleChoice &c) { return c.value == s.destination; });
    destination.set(knownDestination ? s.destination : u"sequence"_s);
    notify.set(s.notify);
    active.set(s.active);
    time.set(parseRunTime(s.runTime));
    // From here on a change is the user's: the defaults shown for an unknown
    // frequency, destination or run time are not sent on a rename.
    const auto marking = [this](const QString &key) {
        // The key is captured by value because the watcher outlives this constructor. These names
        // must match the keys written by body(), since editBody() uses both.
        return [this, key] { m_edited.mark(key); };
    };
    nameController.watch(this, marking(u"name"_s));
    icpId.watch(this, marking(u"user_icp"_s));
    frequency.watch(this, marking(u"frequency"_s));
    day.watch(this, marking(u"day"_s));
    time.watch(this, marking(u"run_time"_s));
    cap.watch(this, marking(u"cap"_s));
    destination.watch(this, marking(u"destination"_s));
    notify.watch(this, marking(u"notify"_s));
    active.watch(this, marking(u"active"_s));
}

// Preselects an ICP for a new schedule only; one that is being edited keeps its stored choice.
// With no ICPs loaded, nothing is chosen, and submit() will ask for one.
void AddScheduleController::onInit()
{
    if (edited || icpId())
        return;
    FindLeadsController *lead = finder();
    if (!lead || lead->userIcps().isEmpty())
        return;
    const QList<UserIcpModel> &icps = lead->userIcps();
    const auto byDefault = std::find_if(icps.cbegin(), icps.cend(), [](const UserIcpModel &icp) { return icp.isDefault; });
    // The ICP flagged as default wins, otherwise the first in the list; the check above guarantees
    // there is a first.
    icpId.set(byDefault != icps.cend() ? byDefault->id : icps.first().id);
}

QList<UserIcpModel> AddScheduleController::icpChoices() const
{
    return finder()->userIcps();
}

QString AddScheduleController::icpLabel(const UserIcpModel &icp)
{
    return icp.isDefault ? icp.name + u" (Default)"_s : icp.name;
}

std::optional<QString> AddScheduleController::selectedIcpName() const
{
    if (!icpId())
        return std::nullopt;
    for (const UserIcpModel &icp : finder()->userIcps()) {
        if (icp.id == *icpId())
            return icpLabel(icp);
    }
    return std::nullopt;
}

// Returns false at once for a schedule that was never stored, as there is no id to delete.
QCoro::Task<bool> AddScheduleController::remove()
{
    if (!edited)
        co_return false;
    QPointer<AddScheduleController> self(this);
    saving.set(true);
    QCoro::Task<ActionResult> deleting = finder()->deleteSchedule(edited->id);
    const ActionResult outcome = co_await std::move(deleting);
    const bool deleted = outcome.ok();
    if (!deleted)
        platform::log::debug(u"find-leads"_s, u"schedule not deleted: "_s + outcome.failure());
    // The editor may be gone by the time the answer arrives. The outcome is still returned from
    // the local variable, but no member is touched and no message is shown.
    if (!self)
        co_return deleted;
    saving.set(false);
    customSnackBar(deleted ? u"Schedule deleted"_s : u"Failed to delete schedule"_s,
                   deleted ? ToastType::success : ToastType::failed);
    co_return deleted;
}

FindLeadsController *AddScheduleController::finder() const
{
    return &FindLeadsController::findOrPut();
}

const QStringList &AddScheduleController::frequencyOptions()
{
    static const QStringList options{u"Daily"_s, u"Weekly"_s, u"Monthly"_s};
    return options;
}

// The value is what gets stored and sent, the label what is shown, as with "last" and "Last day".
// Any frequency other than "Weekly" or "Monthly" gets the single "Every day" option with an empty
// value, so the list is never empty and first() can be called on it.
QList<ScheduleChoice> AddScheduleController::dayOptions(const QString &value)
{
    if (value == u"Weekly"_s)
        return {{u"Monday"_s, u"Monday"_s}, {u"Tuesday"_s, u"Tuesday"_s}, {u"Wednesday"_s, u"Wednesday"_s},
                {u"Thursday"_s, u"Thursday"_s}, {u"Friday"_s, u"Friday"_s}};
    if (value == u"Monthly"_s)
        return {{u"1"_s, u"1st day"_s}, {u"15"_s, u"15th day"_s}, {u"last"_s, u"Last day"_s}};
    return {{QString(), u"Every day"_s}};
}

const QList<ScheduleChoice> &AddScheduleController::destinationOptions()
{
    static const QList<ScheduleChoice> options{{u"contacts"_s, u"Add to Contacts"_s},
                                               {u"deals"_s, u"Push to Deals"_s},
                                               {u"assign"_s, u"Assign to teammate"_s},
                                               {u"sequence"_s, u"Start email outreach"_s}};
    return options;
}

// Parts after the minute are ignored, so "14:30:59" gives 14:30. Each part falls back separately,
// so "x:20" gives 09:20, but numbers out of range, as in "25:10", drop the whole time to 09:00.
QTime AddScheduleController::parseRunTime(const QString &text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() < 2)
        return QTime(9, 0);
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = parts.at(0).trimmed().toInt(&hourOk);
    const int minute = parts.at(1).trimmed().toInt(&minuteOk);
    const QTime parsed(hourOk ? hour : 9, minuteOk ? minute : 0);
    return parsed.isValid() ? parsed : QTime(9, 0);
}

// Pads both parts to two digits and leaves out seconds, so 7:05 becomes "07:05", which
// parseRunTime() reads back to the same time.
QString AddScheduleController::formatTime(const QTime &value)
{
    return u"%1:%2"_s.arg(QString::number(value.hour()).rightJustified(2, QChar(u'0')),
                          QString::number(value.minute()).rightJustified(2, QChar(u'0')));
}

QList<ScheduleChoice> AddScheduleController::currentDayOptions() const
{
    QList<ScheduleChoice> options = dayOptions(frequency());
    const bool known = std::any_of(options.cbegin(), options.cend(), [this](const ScheduleChoice &c) { return c.value == day(); });
    // The raw value doubles as the label, so a weekly schedule stored with "Sunday" lists Sunday
    // before Monday to Friday.
    if (!known)
        options.prepend({day(), day()});
    return options;
}

QString AddScheduleController::dayDisplayLabel() const
{
    for (const ScheduleChoice &option : currentDayOptions()) {
        if (option.value == day())
            return option.label;
    }
    return dayOptions(frequency()).first().label;
}

void AddScheduleController::chooseFrequency(const QString &value)
{
    // Choosing the current frequency again changes nothing, so a weekly schedule set to Wednesday
    // keeps its day. Switching it to "Monthly" replaces Wednesday with "1".
    if (value == frequency() || !frequencyOptions().contains(value))
        return;
    frequency.set(value);
    day.set(dayOptions(value).first().value);
}

platform::OrderedJsonObject AddScheduleController::body() const
{
    platform::OrderedJsonObject out;
    out.insert(u"name", nameController().trimmed());
    // The form has no field for the prompt, so it is carried over from the stored schedule, and is
    // empty for a new one.
    out.insert(u"prompt", edited ? edited->prompt : QString());
    // The 0 stands in when no ICP is chosen; submit() returns before building a body in that case.
    out.insert(u"user_icp", icpId().value_or(0));
    out.insert(u"frequency", frequency());
    out.insert(u"day", day());
    out.insert(u"run_time", formatTime(time()));
    out.insert(u"cap", cap());
    out.insert(u"destination", destination());
    out.insert(u"notify", notify());
    out.insert(u"active", active());
    return out;
}

edit_body::EditBody AddScheduleController::editBody() const
{
    Q_ASSERT(edited); // a new schedule is created from body()
    edit_body::EditBody out(edited->stored, m_edited);
    const platform::OrderedJsonObject shown = body();
    const QJsonObject values = shown.toJsonObject();
    // Every key is offered here, changed or not; the stored record and the edited keys given to
    // the constructor are what tell them apart.
    for (const QString &key : shown.keys())
        out.put(key, values.value(key));
    return out;
}

QCoro::Task<bool> AddScheduleController::submit()
{
    // A blank name is refused without a message. The saving flag also turns away a second call
    // while the first still runs, which would otherwise send the schedule twice.
    if (nameController().trimmed().isEmpty() || saving())
        co_return false;
    if (!icpId()) {
        customSnackBar(u"Please select an ICP"_s, ToastType::warning);
        co_return false;
    }
    QPointer<AddScheduleController> self(this);
    saving.set(true);
    platform::OrderedJsonObject payload = body();
    const bool editing = isEditing();
    const qint64 id = editing ? edited->id : 0;
    // The values are read before the first wait, so changes made in the form while the request
    // runs are not part of it.
    QCoro::Task<ApiResponse> sending = editing ? service.updateSchedule(id, editBody())
                                               : service.createSchedule(std::move(payload));
    const ApiResponse response = co_await std::move(sending);
    if (!self)
        co_return false;
    // Only 200 and 201 count as saved; any other status shows the failure message and skips the
    // reload.
    const bool saved = response.statusCode == 200 || response.statusCode == 201;
    if (saved) {
        customSnackBar(editing ? u"Schedule updated"_s : u"Schedule created"_s, ToastType::success);
        QPointer<FindLeadsController> lead(finder());
        QCoro::Task<void> reloading = lead->fetchSchedules(true);
        co_await std::move(reloading);
        // The save has already succeeded here, so the result is true even if the editor closed
        // during the reload.
        if (!self)
            co_return true;
    } else {
        customSnackBar(editing ? u"Failed to update schedule"_s : u"Failed to create schedule"_s, ToastType::failed);
    }
    // Cleared only after the reload, so the form stays busy until the list has been fetched again.
    saving.set(false);
    co_return saved;
}
