/*
 * Loads meetings page by page and offers search, filtering, selection and bulk delete over them.
 * Search text passes through a debounce timer to fetchMeetings(), which asks the server, while
 * filteredMeetings() narrows the rows already loaded, by the filter values last applied. First and
 * next pages share m_loads, which decides whether an answer still counts. Code that resumes after
 * a request first checks that the controller still exists. onInit() starts the first loads and the
 * watchers; onClose() stops both timers.
 */
#include "app/meetings/meeting_controller.h"

#include "app/meetings/meeting_calendar_status.h"
#include "app/meetings/meeting_time.h"

#include "platform/clock/debounce.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"

#include <QJsonArray>
#include <QPointer>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;
namespace json = platform::json;

MeetingController::MeetingController()
{
    m_searchDebounce = new platform::Timer(this);
    platform::makeDebounce(*m_searchDebounce, kSearchDebounceMs, [this] {
        // Read when the timer fires, so only the last text typed is searched for. It is also
        // stored in searchQuery, which later pages fall back to.
        const QString text = m_pendingSearchText.trimmed();
        searchQuery.set(text);
        // The end of the previous list says nothing about the new search; left false, it would
        // block every next page.
        hasMore.set(true);
        [[maybe_unused]] auto loading = fetchMeetings(false, text);
    });
    m_slotReload = new platform::Timer(this);
    platform::makeDebounce(*m_slotReload, kSlotReloadMs, [this] {
        if (!selectedDate())
            return;
        // The chosen slot and the list belong to the old zone, so both go before the day is loaded
        // again.
        selectedSlot.set(std::nullopt);
        timeSlots.clear();
        [[maybe_unused]] auto loading = fetchAvailableTimeSlots(*selectedDate());
    });
    watchEditMarks();
    m_applied.bind(u"title"_s, &AppliedMeetingFilter::title, filterTitleController);
    m_applied.bind(u"organizer"_s, &AppliedMeetingFilter::organizer, filterOrganizerController);
    m_applied.bind(u"status"_s, &AppliedMeetingFilter::status, filterStatus);
    const auto day = [](const std::optional<QDate> &d) { return d ? d->toString(u"yyyy-MM-dd"_s) : QString(); };
    // Both ends of the range are bound under the one key "date", so the key alone does not tell
    // them apart.
    m_applied.bind(u"date"_s, &AppliedMeetingFilter::from, filterFromDate, day);
    m_applied.bind(u"date"_s, &AppliedMeetingFilter::to, filterToDate, day);
    m_applied.onChange([this] { appliedFilters.assignAll(m_applied.chips()); });
}

MeetingController::~MeetingController() = default;

MeetingController &MeetingController::findOrPut()
{
    return platform::Locator::instance().findOrPut<MeetingController>([] { return std::make_unique<MeetingController>(); });
}

void MeetingController::onInit()
{
    getLoginUserEmail();
    [[maybe_unused]] auto types = getEventType();
    MeetingCalendarStatus::ensureRegistered();
    loadTimeZone();
    [[maybe_unused]] auto list = fetchMeetings();
    // A new zone reloads the day 300 ms after the last change.
    timeZoneId.watch(this, [this] {
        if (selectedDate())
            m_slotReload->start();
    });
    // Id and label restart the same timer, so changing both in a row leads to one reload.
    timeZoneLabel.watch(this, [this] {
        if (selectedDate())
            m_slotReload->start();
    });
    // Unlike a zone change, a new duration reloads the day at once, without the timer.
    selectedDuration.watch(this, [this] {
        if (!selectedDate())
            return;
        selectedSlot.set(std::nullopt);
        timeSlots.clear();
        [[maybe_unused]] auto loading = fetchAvailableTimeSlots(*selectedDate());
    });
    MeetingCalendarStatus::watch(this, [this](std::optional<bool> connected) { onCalendarStatus(connected); });
}

void MeetingController::onClose()
{
    clearEvent();
    m_searchDebounce->stop();
    m_slotReload->stop();
}

// ---- The list ---------------------------------------------------------------

QCoro::Task<void> MeetingController::fetchMeetings(bool loadMore, std::optional<QString> overrideSearch)
{
    // Only an absent override falls back to the current query; an empty one is used as it is,
    // which is how a cleared search reaches the server.
    const QString search = overrideSearch.value_or(searchQuery());
    // The newest first page wins: a search or refresh asked for while a page
    // loads goes out at once and the older answer is void. A next page waits
    // for no one: it is dropped while any page loads.
    PagedLoads::Load load;
    if (loadMore) {
        if (!hasMore() || m_loads.isFirstPageRunning() || m_loads.isNextPageRunning())
            co_return;
        load = m_loads.beginNextPage();
        isLoadingMore.set(true);
    } else {
        load = m_loads.beginFirstPage();
        isLoading.set(true);
        // Cleared before the request, so the list is empty while a first page loads and stays
        // empty if that load fails.
        meetings.clear();
    }
    // Read after the load has begun and kept, since m_loads may move on during the wait.
    const int page = m_loads.page();
    const QPointer<MeetingController> self(this);
    auto request = service.list(page, search);
    const ApiResponse response = co_await request;
    if (!self)
        co_return;
    // An answer that is no longer current leaves rows, count and errors alone, but still reaches
    // finish() below.
    if (m_loads.isCurrent(load)) {
        bool failed = false;
        if (response.statusCode == 200) {
            try {
                const auto body = json::parseObject(response.body);
                if (!body)
                    throw MeetingDecodeError(u"The answer is not a JSON object"_s);
                // Rows are gathered here first, so if decoding the seventh one throws, none of the
                // page is added and asking for it again brings no duplicates.
                QList<MeetingModel> rows;
                for (const QJsonValue &value : body->value(u"results"_s).toArray())
                    rows.append(MeetingModel::fromJson(StoredRecord::fromAnswer(value.toObject())));
                totalCount.set(json::integer(*body, {u"count"}));
                meetings.addAll(rows);
                // A short page is the last one. With exactly two full pages on the server, hasMore
                // stays true and a third can still be asked for.
                if (rows.size() < kPageSize)
                    hasMore.set(false);
            } catch (const std::exception &error) {
                failed = true;
                hasMore.set(false);
                errorMessage.set(QString::fromUtf8(error.what()));
            }
        } else {
            failed = true;
            hasMore.set(false);
            errorMessage.set(response.isTransportError() ? response.transportError : u"Failed to fetch meetings"_s);
        }
        meetingsLoadError.set(failed ? std::optional<QString>(errorMessage()) : std::nullopt);
        if (failed)
            m_loads.rollBack(load); // the next attempt asks for the same page
        platform::log::debug(u"meetings"_s, u"page %1: %2 meetings"_s.arg(QString::number(page),
                                                                          QString::number(meetings.size())));
    }
    // First-page loads can overlap and share one flag, so finish() decides whether this one may
    // lower it.
    if (m_loads.finish(load))
        (loadMore ? isLoadingMore : isLoading).set(false);
}

QCoro::Task<void> MeetingController::refreshMeetings()
{
    hasMore.set(true);
    co_await fetchMeetings(false);
}

void MeetingController::onSearchChanged(const QString &text)
{
    m_pendingSearchText = text;
    m_searchDebounce->start();
}

void MeetingController::clearSearch()
{
    searchController.set(QString());
    onSearchChanged(QString());
}

bool MeetingController::toggleSearch()
{
    isSearchOpen.set(false);
    return false;
}

// Works from the applied values, so edits in the drawer change nothing until they are applied.
// Each criterion that is set must hold; title and organizer match on part of either of their two
// fields.
QList<MeetingModel> MeetingController::filteredMeetings() const
{
    const AppliedMeetingFilter &applied = m_applied();
    const QString title = applied.title.toLower();
    const QString organizer = applied.organizer.toLower();
    const QString status = applied.status.toLower();
    const auto from = applied.from;
    const auto to = applied.to;
    if (title.isEmpty() && organizer.isEmpty() && status.isEmpty() && !from && !to)
        return meetings();
    QList<MeetingModel> out;
    for (const MeetingModel &m : meetings()) {
        if (!title.isEmpty() && !m.eventTitle.toLower().contains(title) && !m.internalName.toLower().contains(title))
            continue;
        if (!organizer.isEmpty() && !m.organizerName.toLower().contains(organizer)
            && !m.organizerEmail.toLower().contains(organizer))
            continue;
        // The status must match in full, ignoring case, but either the stored or the computed one
        // will do.
        if (!status.isEmpty() && m.status.toLower() != status && m.computedStatus.toLower() != status)
            continue;
        if (from || to) {
            const QString dayText = m.meetingDate.isEmpty() ? m.start : m.meetingDate;
            QDateTime day = QDateTime::fromString(dayText, Qt::ISODateWithMs);
            // Text that does not parse as a date and time is tried as a plain day, taken as local
            // midnight. A meeting with neither is left out while a date bound is set.
            if (!day.isValid()) {
                const QDate date = QDate::fromString(dayText, Qt::ISODate);
                if (date.isValid())
                    day = QDateTime(date, QTime(0, 0), MeetingTime::localZone());
            }
            if (!day.isValid())
                continue;
            // Compared by local day: a meeting on the last day chosen, at any
            // hour, is in the range.
            const QDate local = day.toTimeZone(MeetingTime::localZone()).date();
            // In a zone two hours ahead of UTC, 23:30 UTC on 5 March is 01:30 on the 6th, so it
            // passes a range starting on the 6th and fails one ending on the 5th.
            if (from && local < *from)
                continue;
            if (to && local > *to)
                continue;
        }
        out.append(m);
    }
    return out;
}

void MeetingController::calculateAppliedFilters()
{
    // Taken before the chips change, so that their watchers draw the rows by
    // the same values.
    m_applied.apply();
}

void MeetingController::applyMeetingFilter()
{
    calculateAppliedFilters();
    // The rows themselves have not changed, so their watchers are told by hand to draw them again.
    meetings.refresh();
}

void MeetingController::clearMeetingFilter()
{
    m_applied.clearAll();
}

void MeetingController::removeAppliedFilter(const QString &key)
{
    m_applied.remove(key);
}

void MeetingController::toggleSelectionMode()
{
    isSelectionMode.set(!isSelectionMode());
    if (!isSelectionMode())
        selectedIds.clear();
}

void MeetingController::toggleSelected(qint64 id)
{
    if (selectedIds().contains(id))
        selectedIds.removeIf([id](qint64 other) { return other == id; });
    else
        selectedIds.add(id);
}

void MeetingController::clearSelection()
{
    selectedIds.clear();
    isSelectionMode.set(false);
}

// False means nothing was selected, the request failed or the controller went away during the
// wait; of these only a failed request sets errorMessage.
QCoro::Task<bool> MeetingController::deleteSelectedMeetings()
{
    if (selectedIds.isEmpty())
        co_return false;
    isSaving.set(true);
    // The selection may change while the request runs; this copy fixes which rows are removed
    // afterwards.
    const QList<qint64> ids = selectedIds();
    const QPointer<MeetingController> self(this);
    auto request = service.bulkDelete(ids);
    const ApiResponse response = co_await request;
    if (!self)
        co_return false;
    bool deleted = false;
    if (response.isSuccess()) {
        const QSet<qint64> gone(ids.begin(), ids.end());
        meetings.removeIf([&gone](const MeetingModel &m) { return gone.contains(m.id); });
        // Lowered by the number of ids sent and held at zero: 12 less 3 gives 9, while 2 less 3
        // gives 0.
        totalCount.set(std::max(0, totalCount() - int(ids.size())));
        selectedIds.clear();
        isSelectionMode.set(false);
        deleted = true;
    } else if (response.isTransportError()) {
        errorMessage.set(response.transportError);
    } else {
        // Falls back to the fixed text when the body is not a JSON object or its message is empty.
        const auto body = json::parseObject(response.body);
        const QString message = body ? json::string(*body, {u"message"}) : QString();
        errorMessage.set(message.isEmpty() ? u"Failed to delete meetings"_s : message);
    }
    isSaving.set(false);
    co_return deleted;
}
