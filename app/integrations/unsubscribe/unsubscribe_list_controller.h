#pragma once

// The unsubscribe list: loads it from the backend 20 entries at a time, newest
// first, with a server-side search typed into the page (sent 500 ms after
// the last change), and keeps the local filters with their chips and the
// selection. The list is read-only: nothing here changes an entry.
//
// The loads follow the newest-request rule: a first page (a search, a
// refresh) asked for while a page loads is sent at once and the older answer
// is void, so a next page of the old search never joins the new one's rows;
// a next page is not asked while a page loads.
// The filters narrow only the loaded entries; the "to" date counts its whole
// day. The table filters on the values taken at the last "Apply", less the
// chips removed since, so a drawer closed without "Apply" hides no row that
// no chip explains. A failed load keeps its reason in loadFailure, so the
// screens show it in the list's place instead of an empty list.

#include "app/core/paged_loads.h"
#include "app/integrations/unsubscribe/unsubscribe_data.h"
#include "app/lists/filters/applied_filter.h"
#include "app/lists/filters/applied_values.h"

#include "platform/clock/timer.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QVariantMap>

#include <optional>

class UnsubscribeListController : public platform::Controller
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 20;
    static constexpr int kSearchDelayMs = 500;

    explicit UnsubscribeListController(QObject *parent = nullptr);

    platform::RxList<UnsubscribeData> unsubscribes;
    platform::RxBool isLoading{false};
    platform::RxBool isLoadingMore{false};
    platform::RxBool hasMore{true};
    platform::RxInt totalCount{0};
    // Why the last load failed (a status other than 200, no answer, or an
    // answer that does not read as a page); none once a load succeeds. Each
    // load clears it when it starts.
    platform::Rx<std::optional<QString>> loadFailure;
    // The last first-page load failed, so the list shows nothing of the server's.
    bool firstPageFailed() const { return loadFailure().has_value() && unsubscribes.isEmpty(); }
    int page = 1;
    platform::RxString searchQuery;
    platform::RxString searchField;
    platform::RxString emailFilter;
    platform::RxString countryFilter;
    platform::RxString reasonFilter;
    platform::Rx<std::optional<QDateTime>> unsubscribedFrom;
    platform::Rx<std::optional<QDateTime>> unsubscribedTo;
    platform::RxList<AppliedFilter> appliedFilters;
    platform::RxList<qint64> selectedIds;

    QCoro::Task<void> fetchUnsubscribeList(bool loadMore = false);
    QCoro::Task<void> refreshUnsubscribeList();
    void onSearchChanged(const QString &text);

    QList<UnsubscribeData> filteredUnsubscribes() const;
    void calculateAppliedFilters();
    void applyUnsubscribeFilter();
    void clearUnsubscribeFilter();
    // Drops the chip's filter (and empties its drawer field); the other
    // filters stay as applied.
    void removeAppliedFilter(const QString &key);
    void toggleSelection(qint64 id);
    void clearSelection();

    // The address of one page.
    QString pageAddress(int pageNumber) const;

protected:
    void onInit() override;

private:
    // The filter fields as applied.
    struct Applied
    {
        QString email;
        QString country;
        QString reason;
        std::optional<QDateTime> from;
        std::optional<QDateTime> to;
    };
    AppliedValues<Applied> m_applied;
    platform::Timer m_search;
    NewestLoad m_loads; // first pages (kind 0) and next pages (kind 1)
};
