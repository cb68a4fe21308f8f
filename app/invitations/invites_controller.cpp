/*
 * Keeps the invitation lists per status tab and carries out the searching, filtering, sending,
 * deleting and resending behind the screens. Loads run through fetchInvites, which picks the tab
 * from the status text, asks for one page and fills that tab's list, count and paging state. A
 * search reloads from the server after a pause, while the applied filter only narrows rows already
 * loaded. Sending and deleting are followed by a reload. Coroutines that use members after a wait
 * first check through a QPointer that the controller still exists.
 */
#include "app/invitations/invites_controller.h"

#include "app/core/api_path.h"
#include "app/core/paged_loads.h"
#include "app/ui_kit/iso_date.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/clock/debounce.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QJsonArray>
#include <QPointer>

#include <exception>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

constexpr auto kLog = u"invites";

QString dayText(const std::optional<QDate> &day)
{
    // A date range may be open at one end; the dash stands for the missing day.
    return day ? day->toString(u"yyyy-MM-dd"_s) : u"—"_s;
}

} // namespace

InvitesController::InvitesController()
{
    m_searchDebounce = new platform::Timer(this);
    platform::makeDebounce(*m_searchDebounce, kSearchDebounceMs, [this] {
        // The status is read when the timer fires, so the reload goes to the tab current then, not
        // the one in which typing began.
        [[maybe_unused]] auto reloading = refreshInvites(currentStatus());
    });
    m_applied.bind(u"email"_s, &AppliedInviteFilter::email, filterEmailController);
    m_applied.bind(u"invited_by"_s, &AppliedInviteFilter::invitedBy, filterInvitedByController);
    m_applied.bind(u"status"_s, &AppliedInviteFilter::status, filterStatus);
    m_applied.bind(u"type"_s, &AppliedInviteFilter::type, filterType);
    // Both ends of the range share one key, so they are addressed together when a filter is
    // removed by key.
    m_applied.bind(u"invited_on"_s, &AppliedInviteFilter::from, filterInvitedFrom, dayText);
    m_applied.bind(u"invited_on"_s, &AppliedInviteFilter::to, filterInvitedTo, dayText);
    m_applied.onChange([this] { appliedFilters.assignAll(m_applied.chips()); });
}

InvitesController::~InvitesController() = default;

InvitesController &InvitesController::findOrPut()
{
    return platform::Locator::instance().findOrPut<InvitesController>([] { return std::make_unique<InvitesController>(); });
}

void InvitesController::onInit()
{
    // Every change of the search text, also a first one to the same value,
    // restarts the second of quiet before the reload.
    searchText.watch(this, [this] { m_searchDebounce->start(); });
    [[maybe_unused]] auto loading = fetchInvites();
}

void InvitesController::onClose()
{
    // Without this a pending search could still start a reload after closing.
    m_searchDebounce->stop();
}

// Chooses only where an answer is kept. No status, an empty one and an unknown one all fall to the
// all tab, and "open" and "opened" share a tab.
InvitesController::Tab InvitesController::tabOf(const std::optional<QString> &status)
{
    const QString lowered = status.value_or(QString()).toLower();
    if (lowered == u"pending")
        return Tab::pending;
    if (lowered == u"completed")
        return Tab::completed;
    if (lowered == u"opened" || lowered == u"open")
        return Tab::opened;
    return Tab::all;
}

platform::RxList<InviteRow> &InvitesController::listOf(Tab tab)
{
    // There is no default case, so a compiler's switch warning can point out a tab added later;
    // the two switches below are built the same way.
    switch (tab) {
    case Tab::pending: return pendingInvites;
    case Tab::completed: return completedInvites;
    case Tab::opened: return openedInvites;
    case Tab::all: break;
    }
    return allInvites;
}

platform::RxInt &InvitesController::countOf(Tab tab)
{
    switch (tab) {
    case Tab::pending: return pendingCount;
    case Tab::completed: return completedCount;
    case Tab::opened: return openedCount;
    case Tab::all: break;
    }
    return allCount;
}

platform::RxBool &InvitesController::hasMoreOf(Tab tab)
{
    switch (tab) {
    case Tab::pending: return pendingHasMore;
    case Tab::completed: return completedHasMore;
    case Tab::opened: return openedHasMore;
    case Tab::all: break;
    }
    return allHasMore;
}

int InvitesController::pageOf(Tab tab) const
{
    // The enum value is the array index, so the values of Tab must stay within the bounds of
    // m_loads.
    return m_loads[std::size_t(tab)].page;
}

// Combines the flags of all tabs. If one tab finishes while another still loads, isLoading stays
// true; setting it from the finished tab alone would end the spinner early. It has to be called
// after each change of a tab's flags.
void InvitesController::updateBusyFlags()
{
    bool loading = false;
    bool loadingMore = false;
    for (const TabLoad &load : m_loads) {
        loading = loading || load.loading;
        loadingMore = loadingMore || load.loadingMore;
    }
    isLoading.set(loading);
    isLoadingMore.set(loadingMore);
}

// ---- Loading ------------------------------------------------------------------

QCoro::Task<void> InvitesController::fetchInvites(bool loadMore, std::optional<QString> status)
{
    const Tab tab = tabOf(status);
    TabLoad &load = loadOf(tab);
    // A next page is simply dropped while the tab is busy, as scrolling can ask for it repeatedly.
    // A first page asked for during a first page is remembered in rerun instead, because the
    // search text may have changed since the running request was built.
    if (loadMore && (load.loadingMore || load.loading))
        co_return;
    if (!loadMore && load.loading) {
        load.rerun = true;
        co_return;
    }
    // The new number stays local until the answer has been read. With page 2 loaded, a failed
    // request for page 3 leaves load.page at 2, so the next attempt asks for 3 again and skips
    // nothing.
    int page = load.page;
    if (loadMore) {
        if (!hasMoreOf(tab)())
            co_return;
        load.loadingMore = true;
        ++page;
    } else {
        load.loading = true;
        // An overtaken next page returns at its ticket check without touching the flags, so its
        // flag is cleared here on its behalf.
        load.loadingMore = false;
        // The old rows go at once, so a failed first page leaves the list empty and not filled
        // with results of an earlier search.
        listOf(tab).clear();
        page = 1;
    }
    // A first page overtakes a next page still on its way.
    const NewestLoad::Ticket ticket = load.order.begin(loadMore ? 1 : 0);
    updateBusyFlags();
    errorMessage.set(QString());

    QStringList query;
    if (!searchText().isEmpty())
        query.append(u"search="_s + platform::url::componentEncode(searchText()));
    if (status && !status->isEmpty())
        query.append(u"status="_s + platform::url::componentEncode(*status));
    QString address = ApiPath::getInvites() + u"page="_s + QString::number(page) + u"&page_size="_s
                      + QString::number(kPageSize);
    if (!query.isEmpty())
        address += u'&' + query.join(u'&');

    const QPointer<InvitesController> self(this);
    const ApiResponse response = co_await m_api.getRequest(address, true);
    if (!self)
        co_return;
    // Looked up again only after the check on self: the reference taken before the wait would
    // dangle if the controller had been destroyed.
    TabLoad &now = loadOf(tab);
    if (!now.order.finish(ticket)) {
        // A newer first page of this tab has been asked for: it decides.
        co_return;
    }
    // Transport errors, bad status codes and malformed answers are all raised as exceptions, so
    // that one handler reports them. The page is parsed completely before any list or count
    // changes, so a faulty answer adds no partial rows.
    try {
        if (response.statusCode != 200)
            throw std::runtime_error(
                (response.isTransportError() ? response.transportError
                                             : u"Failed to load invites: "_s + QString::number(response.statusCode))
                    .toStdString());
        const auto body = json::parseObject(response.body);
        if (!body)
            throw std::runtime_error("the answer is not a JSON object");
        const InvitationResponse parsed = InvitationResponse::fromJson(*body);
        countOf(tab).set(int(parsed.count));
        QList<InviteRow> rows;
        rows.reserve(parsed.results.size());
        for (const Invitation &invitation : parsed.results)
            rows.append(inviteRowOf(invitation));
        if (loadMore)
            listOf(tab).addAll(rows);
        else
            listOf(tab).assignAll(rows);
        // Either sign is enough: a full page or a next address. A short page without a next
        // address ends the paging, and fetchInvites then refuses further pages.
        hasMoreOf(tab).set(parsed.results.size() == kPageSize || !parsed.next.value_or(QString()).isEmpty());
        now.page = page;
        loadErrorOf(tab).set(std::nullopt);
        platform::log::debug(kLog, u"page %1: %2 invitations"_s.arg(QString::number(page),
                                                                    QString::number(rows.size())));
    } catch (const std::exception &error) {
        platform::log::debug(kLog, u"Error fetching invites: "_s + QString::fromUtf8(error.what()));
        errorMessage.set(u"Failed to load invites. Please try again."_s);
        loadErrorOf(tab).set(QString::fromUtf8(error.what()));
        customSnackBar(errorMessage(), ToastType::failed);
    }
    // Reached after success and failure alike; a flag left set would block later loads of this
    // tab.
    if (loadMore)
        now.loadingMore = false;
    else
        now.loading = false;
    updateBusyFlags();
    // The mark is cleared before the new load starts, so several requests made during one load
    // lead to a single further one. That load reads the search text afresh.
    if (!loadMore && std::exchange(now.rerun, false))
        co_await fetchInvites(false, status);
}

// Starts the tab again from its first page. If a first page is already on its way, this task ends
// at once and the running load does the repeat, so its end does not prove that new rows are in
// place.
QCoro::Task<void> InvitesController::refreshInvites(std::optional<QString> status)
{
    const Tab tab = tabOf(status);
    loadOf(tab).page = 1;
    hasMoreOf(tab).set(true);
    co_await fetchInvites(false, status);
}

QCoro::Task<void> InvitesController::onLoading(std::optional<QString> status)
{
    // fetchInvites never throws: its failures end in the message and the
    // tab's load error.
    co_await fetchInvites(true, status);
}

void InvitesController::onSearchChanged(const QString &text)
{
    searchText.set(text);
}

QList<InviteRow> InvitesController::getInvitesByStatus(const QString &status) const
{
    const QString lowered = status.toLower();
    if (lowered == u"all")
        return allInvites();
    if (lowered == u"pending")
        return pendingInvites();
    if (lowered == u"completed")
        return completedInvites();
    return {};
}

// ---- Client-side filter ------------------------------------------------------

void InvitesController::calculateAppliedFilters()
{
    // Taken before the chips change, so that their watchers draw the rows by
    // the same values.
    m_applied.apply();
}

// Keeps the rows that meet every filter set, ignoring case. E-mail and inviter match on a part, so
// "ann" finds "Joanna", while status and type must match whole. With no filter set the rows come
// back as they are.
QList<InviteRow> InvitesController::applyInviteFilter(const QList<InviteRow> &rows) const
{
    using invite_rows::readFirst;
    const AppliedInviteFilter &applied = m_applied();
    const QString email = applied.email.toLower();
    const QString by = applied.invitedBy.toLower();
    const QString status = applied.status.toLower();
    const QString type = applied.type.toLower();
    const auto from = applied.from;
    const auto to = applied.to;
    if (email.isEmpty() && by.isEmpty() && status.isEmpty() && type.isEmpty() && !from && !to)
        return rows;
    const QDateTime start = from ? QDateTime(*from, QTime(0, 0)) : QDateTime();
    // The end day counts whole: everything before the next local midnight.
    const QDateTime endExclusive = to ? QDateTime(to->addDays(1), QTime(0, 0)) : QDateTime();
    QList<InviteRow> out;
    for (const InviteRow &row : rows) {
        if (!email.isEmpty() && !readFirst(row, {u"email", u"invited_email"}).toLower().contains(email))
            continue;
        if (!by.isEmpty()
            && !readFirst(row, {u"inviter_name", u"invited_by_name", u"invited_by"}).toLower().contains(by))
            continue;
        if (!status.isEmpty() && readFirst(row, {u"status", u"invite_status"}).toLower() != status)
            continue;
        if (!type.isEmpty() && readFirst(row, {u"type", u"invite_type"}).toLower() != type)
            continue;
        if (from || to) {
            const auto parsed
                = IsoDate::parse(readFirst(row, {u"invited_date", u"invited_on", u"created_on", u"date"}));
            // Once a date bound is set, a row whose date cannot be read is left out, as it cannot
            // be shown to lie in the range.
            if (!parsed)
                continue;
            const QDateTime when = parsed->instant();
            if (from && when < start)
                continue;
            if (to && when >= endExclusive)
                continue;
        }
        out.append(row);
    }
    return out;
}

void InvitesController::removeAppliedFilter(const QString &key)
{
    m_applied.remove(key);
}

void InvitesController::clearInviteFilter()
{
    m_applied.clearAll();
}

// ---- Writing ------------------------------------------------------------------

QCoro::Task<bool> InvitesController::sendInvitations(platform::OrderedJsonObject body)
{
    if (isSending())
        co_return false; // a second click while one send runs
    // The body names people: the line gives its shape only.
    platform::log::debug(kLog, u"Email Data : %1 keys"_s.arg(body.size()));
    // Set before the wait, so that a second call made meanwhile meets the check above. Every path
    // below that still has a controller clears it again.
    isSending.set(true);
    const QPointer<InvitesController> self(this);
    const ApiResponse response = co_await m_api.postRequest(JsonBody(body), ApiPath::sendInvites(), true);
    if (!self)
        co_return false;
    if (response.isTransportError()) {
        errorMessage.set(u"Error sending invitations: "_s + response.transportError);
        isSending.set(false);
        co_return false;
    }
    // Runs for any answer from the server, even a refusal, and is not awaited. It starts before
    // the failure message is written because fetchInvites blanks errorMessage before its first
    // wait and would wipe that text.
    [[maybe_unused]] auto reloading = refreshInvites();
    isSending.set(false);
    if (response.statusCode == 200 || response.statusCode == 201)
        co_return true;
    errorMessage.set(u"Failed to send invitations: "_s + QString::number(response.statusCode));
    co_return false;
}

// A deletion can shift rows between pages in any tab, so paging goes back to the start for all of
// them and not only for the one being reloaded.
void InvitesController::resetPaging()
{
    for (Tab tab : {Tab::all, Tab::pending, Tab::completed, Tab::opened}) {
        loadOf(tab).page = 1;
        hasMoreOf(tab).set(true);
    }
}

// Shared by both deletes. On failure it clears isDeleting itself; on success it leaves the flag
// set, and the caller must clear it after the reload, which keeps a second delete out until then.
// The ids are taken by value, so a selection changed during the wait does not affect them.
QCoro::Task<ActionResult> InvitesController::deleteIds(QList<qint64> ids, QString failure)
{
    isDeleting.set(true);
    platform::log::debug(kLog, u"IDs Passed: %1 ids"_s.arg(ids.size()));
    QJsonArray list;
    for (qint64 id : ids)
        list.append(id);
    const QPointer<InvitesController> self(this);
    QJsonObject body;
    body.insert(u"ids"_s, list);
    const ApiResponse response = co_await m_api.postRequest(JsonBody(body), ApiPath::bulkDeleteInvites(), true);
    if (!self)
        co_return ActionResult::failed(failure);
    // 204 counts as success too: the deletion worked and there is no content to return.
    if (response.statusCode != 200 && response.statusCode != 204) {
        errorMessage.set(response.isTransportError() ? response.transportError : failure);
        isDeleting.set(false);
        co_return ActionResult::failed(responseFailureReason(response));
    }
    // Rows hold their id as text, so the numbers are converted for the comparison: 42 becomes
    // "42".
    QSet<QString> gone;
    for (qint64 id : ids)
        gone.insert(QString::number(id));
    QList<InviteRow> kept;
    for (const InviteRow &row : allInvites()) {
        if (!gone.contains(row.value(u"id"_s)))
            kept.append(row);
    }
    allInvites.assignAll(kept);
    co_return ActionResult::done();
}

QCoro::Task<ActionResult> InvitesController::deleteSelectedInvites()
{
    if (isDeleting())
        co_return ActionResult::failed(u"Another delete is under way"_s);
    if (selectedInviteIds.isEmpty())
        co_return ActionResult::failed(u"No invites selected"_s);
    const QPointer<InvitesController> self(this);
    const ActionResult deleted = co_await deleteIds(selectedInviteIds(), u"Failed to delete selected invites"_s);
    // After a failure the selection and its mode stay as they were, so the same delete can be
    // tried again.
    if (!self || !deleted.ok())
        co_return deleted;
    selectedInviteIds.clear();
    isSelectionMode.set(false);
    resetPaging();
    co_await refreshInvites(currentStatus());
    // The reload was another wait, so the controller's existence has to be checked a second time.
    if (self)
        isDeleting.set(false);
    co_return ActionResult::done();
}

QCoro::Task<ActionResult> InvitesController::deleteSingleInvite(qint64 id)
{
    if (isDeleting())
        co_return ActionResult::failed(u"Another delete is under way"_s);
    const QPointer<InvitesController> self(this);
    QList<qint64> ids;
    ids.append(id);
    const ActionResult deleted = co_await deleteIds(ids, u"Failed to delete invite"_s);
    if (!self || !deleted.ok())
        co_return deleted;
    // Only this id leaves the selection; other selected invitations and the selection mode stay.
    selectedInviteIds.removeOne(id);
    resetPaging();
    co_await refreshInvites(currentStatus());
    if (self)
        isDeleting.set(false);
    co_return ActionResult::done();
}

// Touches no member after the wait, which is why it has no QPointer check; code added there that
// uses a member would need one. For id 42 the address ends in "42/resend/".
QCoro::Task<bool> InvitesController::resendInvite(qint64 id)
{
    const QString address = ApiPath::sendInvites() + platform::url::pathSegment(QString::number(id)) + u"/resend/"_s;
    const ApiResponse response = co_await m_api.resendInvite(address);
    platform::log::debug(kLog, u"Invitation Response: %1"_s.arg(response.statusCode));
    if (response.statusCode == 200 || response.statusCode == 201) {
        customSnackBar(u"Invite resent successfully"_s, ToastType::success);
        co_return true;
    }
    platform::log::debug(kLog, u"Resend invite error: "_s
                                   + (response.isTransportError() ? response.transportError : u"Failed to resend invite"_s));
    customSnackBar(u"Failed to resend invite"_s, ToastType::failed);
    co_return false;
}

void InvitesController::toggleSelectionMode()
{
    isSelectionMode.set(!isSelectionMode());
    // Reads the value just set: leaving the mode drops the selected ids, so a later delete cannot
    // pick them up.
    if (!isSelectionMode())
        selectedInviteIds.clear();
}

void InvitesController::toggleInviteSelection(qint64 id)
{
    toggleSelected(selectedInviteIds, id);
}

void InvitesController::clearInviteSelection()
{
    endSelection(selectedInviteIds, isSelectionMode);
}
