/*
 * Holds the value types read from saved-list answers and the two controllers that publish them as
 * Rx fields, which widgets read and watch. Callers start work through the fetch, search and
 * selection methods and see the result in those fields. Each controller keeps a NewestLoad beside
 * its fields, so that an answer overtaken by a newer load is not applied.
 */
#pragma once

// The saved business lists ("/lists/" with the source model
// "lead.BusinessRecord"): BusinessListController pages, searches, selects
// and deletes them; BusinessListDetailController loads one list with its
// records and filters the records locally.

#include "app/leads/lead_list.h"

#include "platform/clock/timer.h"
#include "app/core/paged_loads.h"
#include "app/core/searched_list_controller.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

#include <optional>

// A business account as a saved list carries it.
struct BusinessRecordData {
    // Each field is optional, so an absent value stays distinct from an empty text. The local
    // filter treats both as empty.
    std::optional<QString> businessName;
    std::optional<QString> email;
    std::optional<QString> address;
    std::optional<QString> city;
    std::optional<QString> state;

    static BusinessRecordData fromJson(const QJsonObject &json);
    friend bool operator==(const BusinessRecordData &, const BusinessRecordData &) = default;
};

struct BusinessRecord {
    qint64 id = 0;
    qint64 objectId = 0; // the business account's id
    std::optional<BusinessRecordData> recordData;

    static BusinessRecord fromJson(const QJsonObject &json);
    friend bool operator==(const BusinessRecord &, const BusinessRecord &) = default;
};

struct BusinessListDetail {
    qint64 id = 0;
    QString name;
    std::optional<QString> description;
    QList<BusinessRecord> records;

    static BusinessListDetail fromJson(const QJsonObject &json);
    friend bool operator==(const BusinessListDetail &, const BusinessListDetail &) = default;
};

class BusinessListController : public SearchedListController
{
    Q_OBJECT
public:
    // Sent as the page size and also compared with the number of rows received to decide hasMore,
    // so both uses must keep the same value.
    static constexpr int kPageSize = 20;
    static constexpr int kSearchDebounceMs = 500;

    explicit BusinessListController(QObject *parent = nullptr);
    ~BusinessListController() override;

    static BusinessListController &findOrPut();

    platform::RxList<LeadList> businessLists;
    platform::RxBool isLoading{false};
    platform::RxBool isLoadMore{false};
    platform::RxBool hasMore{true};
    platform::RxString errorMessage;
    // Set while the last page load failed, to its reason (possibly empty).
    platform::Rx<std::optional<QString>> loadError;
    // The page last asked for. It steps on before a next page is requested and steps back if that
    // request fails.
    int page = 1;
    platform::RxString searchText;
    platform::RxBool isSelectionMode{false};
    // Ids of the chosen lists. Switching selection mode off empties it, and a deleted list's id is
    // removed along with its row.
    platform::RxList<qint64> selectedIds;
    platform::RxBool isDeleting{false};

    // With loadMore set it returns without a request while either kind of page is loading or when
    // hasMore is false.
    QCoro::Task<void> fetchBusinessLists(bool loadMore = false);
    QCoro::Task<void> refreshBusinessLists();
    void onSearchChanged(const QString &text);
    void clearSearch();
    void onScrolledToEnd();
    void toggleListSelection(qint64 id);
    void toggleSelectionMode();
    void clearSelection();
    QCoro::Task<ActionResult> deleteSelectedLists();


protected:
    void onInit() override;

private:
    // Separate keys let a next page test for a running first page and for a running next page
    // within one NewestLoad.
    static constexpr int kFirstPageLoad = 0;
    static constexpr int kNextPageLoad = 1;
    NewestLoad m_loads; // first pages and next pages
};

class BusinessListDetailController : public SearchedListController
{
    Q_OBJECT
public:
    static constexpr int kSearchDebounceMs = 300;

    explicit BusinessListDetailController(QObject *parent = nullptr);
    ~BusinessListDetailController() override;

    // Empty until a load succeeds; a later failed load keeps the previous detail.
    platform::Rx<std::optional<BusinessListDetail>> listDetail;
    platform::RxBool isLoading{false};
    platform::RxString errorMessage;
    platform::RxString searchText;
    // Derived from listDetail and searchText by filterRecords(), which has to run again whenever
    // either changes.
    platform::RxList<BusinessRecord> shownRecords;
    std::optional<qint64> listId() const { return m_listId; }

    QCoro::Task<void> fetchBusinessListDetail(qint64 id);
    QCoro::Task<void> refreshBusinessListDetail();
    // Sets the search text after 300 ms of quiet.
    void onSearchChanged(const QString &text);
    void clearSearch();


protected:
    void onInit() override;

private:
    void filterRecords();

    // Text typed but not yet applied; it becomes searchText when the timer fires.
    QString m_pendingSearch;
    // The id last asked for, set even if that load fails. Without it a refresh does nothing.
    std::optional<qint64> m_listId;
    NewestLoad m_loads;
};
