#pragma once
#include "platform/clock/timer.h"

// The saved lead lists: the lead-lists tab of the leads page (paging,
// search, selection and deletion of lists) and one opened list with its
// records searched locally.

#include "app/core/api_service.h"
#include "app/core/paged_loads.h"
#include "app/leads/lead_list.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

class LeadListController : public platform::Controller
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 20;
    static constexpr std::chrono::milliseconds kSearchDebounce{350};
    static inline const QString kSourceModel = QStringLiteral("lead.DynamicDataRecord");

    explicit LeadListController(QObject *parent = nullptr);
    ~LeadListController() override;

    platform::RxList<LeadList> leadLists;
    platform::RxInt totalCount{0};
    platform::RxBool isLoading{false};
    platform::RxBool isLoadingMore{false};
    platform::RxBool hasMore{true};
    platform::RxString errorMessage;
    // Why the last list load failed; none when it did not (lead_page_loads.h).
    platform::Rx<std::optional<QString>> loadError;
    platform::RxString searchText;          // the tab's search ("search query")
    platform::RxList<qint64> selectedIds;   // selected list ids ("selectedListIds")
    platform::RxBool isSelectionMode{false};
    platform::RxBool isDeleting{false};

    int currentPage() const { return m_loads.page(); }

    // A first-page load while an identical one runs returns at once; one
    // with another search supersedes it. A next-page load is refused while
    // any load runs; a failed one steps the page back.
    QCoro::Task<void> fetchLeadLists(bool loadMore = false);
    void onSearchChanged(const QString &text);
    void toggleListSelection(qint64 id);
    void clearSelection();
    // One DELETE per selected list; failed ids stay selected. True when at
    // least one list was deleted. Reports nothing.
    QCoro::Task<bool> deleteSelectedLists();

protected:
    void onInit() override;
    void onClose() override;

private:
    QString listAddress(int page) const;

    ApiService m_api;
    platform::Timer m_searchDebounce;
    PagedLoads m_loads;
};

class LeadListDetailController : public platform::Controller
{
    Q_OBJECT

public:
    explicit LeadListDetailController(QObject *parent = nullptr);
    ~LeadListDetailController() override;

    platform::Rx<std::optional<LeadListDetail>> leadListDetail; // kept when a later load fails
    platform::RxBool isLoading{false};
    platform::RxString errorMessage;
    // Why the last load of the list failed (possibly an empty text); none
    // when it did not.
    platform::Rx<std::optional<QString>> loadError;
    platform::RxString searchText;

    // The id of the list last asked for.
    std::optional<qint64> listId() const { return m_listId; }

    // Skipped while a load runs.
    QCoro::Task<void> fetchLeadListDetail(qint64 id);
    void onSearchChanged(const QString &text);
    // The records to show: all of them for a blank search, else those whose
    // name, last name, e-mail, phone or company name contains the search
    // (ignoring letter case).
    QList<ListRecord> filteredRecords() const;

private:
    ApiService m_api;
    std::optional<qint64> m_listId;
};
