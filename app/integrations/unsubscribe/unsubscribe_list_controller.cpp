/*
 * Loads the unsubscribe list page by page from the backend and narrows the loaded rows by the
 * applied filters. A search goes to the server and starts again from the first page after a pause
 * in typing, while the e-mail, country, reason and date filters work only on rows already fetched.
 * Each load holds a ticket, and a reply is used only while its ticket is current, so a late answer
 * cannot overwrite a newer list.
 */
#include "app/integrations/unsubscribe/unsubscribe_list_controller.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/lists/table/dt_load_error.h"

#include "platform/log/logger.h"
#include "platform/clock/debounce.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// An ISO 8601 date or date-time; one without a zone is local time.
std::optional<QDateTime> unsubscribeMoment(const std::optional<QString> &text)
{
    // Missing, blank and unreadable text all give no moment, which lets the date filter drop such
    // entries instead of guessing.
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    const QString value = text->trimmed();
    QDateTime when = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (!when.isValid())
        when = QDateTime::fromString(value, Qt::ISODate);
    if (!when.isValid()) {
        // A bare date stands for local midnight at its start: 2024-03-05 becomes 5 March, 00:00.
        const QDate date = QDate::fromString(value, Qt::ISODate);
        if (date.isValid())
            when = QDateTime(date, QTime(0, 0));
    }
    return when.isValid() ? std::optional<QDateTime>(when) : std::nullopt;
}

QString unsubscribeChipDate(const std::optional<QDateTime> &bound)
{
    if (!bound)
        return u"—"_s;
    const QDate date = bound->date();
    // The parts are padded by hand to a fixed width, so 7 March 2024 gives "2024-03-07".
    return u"%1-%2-%3"_s.arg(QString::number(date.year()).rightJustified(4, QChar(u'0')),
                             QString::number(date.month()).rightJustified(2, QChar(u'0')),
                             QString::number(date.day()).rightJustified(2, QChar(u'0')));
}

// What a person is told about a page that did not load.
QString unsubscribeFailureReason(const ApiResponse &response)
{
    // The flag is true for status 200, since such a reply counts as a failure only when its body
    // could not be read as a page.
    return loadFailureReason(response, response.statusCode == 200);
}

} // namespace

UnsubscribeListController::UnsubscribeListController(QObject *parent) : platform::Controller(parent), m_search(this)
{
    // The task returned by the load is dropped on purpose: a QCoro task starts at once and runs on
    // without being awaited.
    platform::makeDebounce(m_search, kSearchDelayMs, [this] { fetchUnsubscribeList(); });
    m_applied.bind(u"email"_s, &Applied::email, emailFilter);
    m_applied.bind(u"country"_s, &Applied::country, countryFilter);
    m_applied.bind(u"reason"_s, &Applied::reason, reasonFilter);
    // Both ends of the date range share one key, the same key that removeAppliedFilter passes on.
    // Bounds need a formatter for their chips because they are not text.
    m_applied.bind(u"unsubscribed_on"_s, &Applied::from, unsubscribedFrom, unsubscribeChipDate);
    m_applied.bind(u"unsubscribed_on"_s, &Applied::to, unsubscribedTo, unsubscribeChipDate);
    m_applied.onChange([this] { appliedFilters.assignAll(m_applied.chips()); });
}

void UnsubscribeListController::onInit()
{
    fetchUnsubscribeList();
}

QString UnsubscribeListController::pageAddress(int pageNumber) const
{
    QString address = ApiPath::unsubscribeList() + u"?ordering=-unsubscribed_at&page="_s + QString::number(pageNumber) +
                      u"&page_size="_s + QString::number(kPageSize);
    // The search text is percent-encoded so that characters such as "&" or "#" stay part of the
    // value: "a&b" is sent as "a%26b".
    if (!searchQuery().isEmpty())
        address += u"&search="_s + QString::fromUtf8(QUrl::toPercentEncoding(searchQuery()));
    return address;
}

// Loading more appends the next page and gives way to any running load; a first page never waits
// and supersedes what is on its way. Everything before the await runs at once, so the busy flag
// and the page number are set before the caller continues.
QCoro::Task<void> UnsubscribeListController::fetchUnsubscribeList(bool loadMore)
{
    constexpr int kFirstPage = 0;
    constexpr int kNextPage = 1;
    QPointer<UnsubscribeListController> alive(this);
    NewestLoad::Ticket ticket;
    if (loadMore) {
        if (isLoading() || isLoadingMore())
            co_return;
        if (!hasMore())
            co_return;
        // The page number moves only after the checks above have passed, so a refused call leaves
        // it unchanged.
        ticket = m_loads.begin(isLoadingMore, kNextPage);
        ++page;
    } else {
        // Supersedes any page on its way.
        ticket = m_loads.begin(isLoading, kFirstPage);
        // The old rows go before the request is sent, so results of the last search are not shown
        // while the new ones load.
        page = 1;
        hasMore.set(true);
        unsubscribes.clear();
    }
    loadFailure.set(std::nullopt);
    const int asked = page;
    auto request = ApiService().getRequest(pageAddress(asked), true);
    const ApiResponse response = co_await request;
    // The controller may have been destroyed during the request, so this test must come before any
    // use of a member.
    if (!alive)
        co_return;
    if (!m_loads.isCurrent(ticket)) {
        // A newer first page owns the list; this one's busy flag ends
        // without a word.
        m_loads.finish(ticket, loadMore ? isLoadingMore : isLoading);
        // The page number is left alone here, because the newer load has already set it to its own
        // value.
        co_return;
    }
    std::optional<UnsubscribeModel> model;
    if (response.statusCode == 200) {
        const QJsonDocument document = QJsonDocument::fromJson(response.body);
        if (document.isObject())
            model = UnsubscribeModel::fromJson(document.object());
    }
    if (model) {
        if (loadMore) {
            unsubscribes.addAll(model->results);
        } else {
            unsubscribes.assignAll(model->results);
            // The total is taken from the first page only; later pages add rows without changing
            // it.
            totalCount.set(model->count);
        }
        // A full page suggests that more follow, and a shorter one ends the list. When the last
        // page happens to be full, one further request is needed to find out.
        hasMore.set(model->results.size() == kPageSize);
    } else {
        platform::log::debug(u"Unsubscribe list", u"page not read: status "_s + QString::number(response.statusCode));
        loadFailure.set(unsubscribeFailureReason(response));
        // Steps back so that the next attempt asks for the same page: if page 3 fails, the number
        // returns to 2 and loading more requests 3 again. The rows already loaded stay.
        if (loadMore)
            --page;
    }
    m_loads.finish(ticket, loadMore ? isLoadingMore : isLoading);
}

QCoro::Task<void> UnsubscribeListController::refreshUnsubscribeList()
{
    auto load = fetchUnsubscribeList();
    co_await load;
}

void UnsubscribeListController::onSearchChanged(const QString &text)
{
    searchQuery.set(text);
    // Restarts the wait with each change, so a quickly typed word leads to one request after the
    // last letter.
    m_search.stop();
    m_search.start();
}

QList<UnsubscribeData> UnsubscribeListController::filteredUnsubscribes() const
{
    // Reads the applied values, not the fields being edited, so typing in a filter has no effect
    // here until it is applied. E-mail and country match any part of the text, the reason must
    // match whole, and all three ignore case.
    const Applied &applied = m_applied();
    const QString email = applied.email.toLower();
    const QString country = applied.country.toLower();
    const QString reason = applied.reason.toLower();
    const std::optional<QDateTime> &from = applied.from;
    // The "to" day counts whole.
    const std::optional<QDateTime> to =
        applied.to ? std::optional<QDateTime>(QDateTime(applied.to->date().addDays(1), QTime(0, 0))) : std::nullopt;
    if (email.isEmpty() && country.isEmpty() && reason.isEmpty() && !from && !to)
        return unsubscribes.values();
    QList<UnsubscribeData> out;
    for (const UnsubscribeData &entry : unsubscribes.values()) {
        if (!email.isEmpty() && !entry.email.value_or(QString()).toLower().contains(email))
            continue;
        if (!country.isEmpty() && !entry.country.value_or(QString()).toLower().contains(country))
            continue;
        if (!reason.isEmpty() && entry.reason.value_or(QString()).toLower() != reason)
            continue;
        if (from || to) {
            // The lower bound is included and the upper one is not. With a "to" day of 5 March the
            // limit is 6 March, 00:00, so an entry of 5 March, 23:59 stays. An entry without a
            // readable date is left out as soon as either bound is set.
            const std::optional<QDateTime> when = unsubscribeMoment(entry.unsubscribedAt);
            if (!when || (from && *when < *from) || (to && *when >= *to))
                continue;
        }
        out.append(entry);
    }
    return out;
}

void UnsubscribeListController::calculateAppliedFilters()
{
    m_applied.apply();
}

void UnsubscribeListController::applyUnsubscribeFilter()
{
    // The filters must be taken over before the refresh, so that whoever reads the rows in
    // response sees the new values. No request is sent.
    calculateAppliedFilters();
    unsubscribes.refresh();
}

void UnsubscribeListController::clearUnsubscribeFilter()
{
    // The search text is not one of the bound fields, so it is kept and the list is not loaded
    // again.
    m_applied.clearAll();
}

void UnsubscribeListController::removeAppliedFilter(const QString &key)
{
    m_applied.remove(key);
}

void UnsubscribeListController::toggleSelection(qint64 id)
{
    // Removal reports whether the id was there, so one call both tests and deselects; an id is
    // added only when absent and is never held twice by this method.
    if (!selectedIds.removeOne(id))
        selectedIds.add(id);
}

void UnsubscribeListController::clearSelection()
{
    selectedIds.clear();
}
