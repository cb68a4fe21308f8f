#pragma once
#include "platform/clock/timer.h"

// The saved lead lists: the lead-lists tab of the leads page (paging,
// search, selection and deletion of lists) and one opened list with its
// records searched locally.

#include "app/core/api_service.h"
#include "app/core/paged_loads.h"
#include "app/leads/lead_page_loads.h"
#include "app/leads/lead_list.h"
#include "app/core/searched_list_controller.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <initializer_list>
#include <optional>

class LeadListController : public SearchedListController, public PagedTabState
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
    platform::RxString searchText;          // the tab's search ("search query")
    platform::RxList<qint64> selectedIds;   // selected list ids ("selectedListIds")
    platform::RxBool isSelectionMode{false};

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
    QCoro::Task<ActionResult> deleteSelectedLists();

protected:
    void onInit() override;

private:
    QString listAddress(int page) const;

    ApiService m_api;
    PagedLoads m_loads;
};

// ---- One saved list, of any record kind ------------------------------------

// The fields a load of one saved list moves.
struct SavedListDetailFields
{
    platform::Rx<std::optional<LeadListDetail>> &detail; // kept when a later load fails
    platform::RxBool &isLoading;
    platform::RxString &errorMessage;
    // Why the last load failed (possibly an empty text); none when it did not.
    platform::Rx<std::optional<QString>> &loadError;
    // The list's loads: with them the newest request wins (a load asked
    // while one runs supersedes it). Without, the caller keeps a second load
    // from starting while one runs.
    NewestLoad *loads = nullptr;
};

// How a kind's saved list tells a failed load.
struct SavedListDetailTexts
{
    // What the messages name: "Error loading <what>: …", "Failed to load <what>".
    QString what;
    // An error answer that is not JSON is told as such rather than as a
    // plain failure.
    bool namesUnreadableErrorAnswer = false;
};

// Loads the saved list at `address` into `fields` while `owner` lives: a 200
// fills the detail; anything else keeps it and tells why, in the error text
// (the server's "detail" where it gives one) and the load failure.
QCoro::Task<void> loadSavedListDetail(QObject *owner, ApiService api, QString address, SavedListDetailFields fields,
                                      SavedListDetailTexts texts);

// The records of `detail` to show for `search`: all of them for a blank
// search, else those where one of `fields` contains it, ignoring case.
QList<ListRecord> savedListRecordsMatching(const std::optional<LeadListDetail> &detail, const QString &search,
                                           std::initializer_list<std::optional<QString> RecordData::*> fields);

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

    // The newest request wins: a load asked while one runs (a refresh,
    // another list) supersedes it.
    QCoro::Task<void> fetchLeadListDetail(qint64 id);
    void onSearchChanged(const QString &text);
    // The records to show: all of them for a blank search, else those whose
    // name, last name, e-mail, phone or company name contains the search
    // (ignoring letter case).
    QList<ListRecord> filteredRecords() const;

private:
    ApiService m_api;
    std::optional<qint64> m_listId;
    NewestLoad m_loads;
};
