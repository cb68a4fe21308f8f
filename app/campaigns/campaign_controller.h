#pragma once

// The controller of both campaign lists: pages of 20 newest first with a
// debounced search, the filter inputs that narrow the loaded rows and their
// chips, the selection, and deleting one campaign or the selected ones.

#include "app/campaigns/campaign.h"
#include "app/campaigns/campaign_service.h"
#include "app/core/paged_loads.h"

#include "platform/clock/timer.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QStringList>

#include <optional>

struct CampaignFilterChip
{
    QString key; // "campaign_name", "type", "status" or "closed_date"
    QString label;
    std::optional<QString> value; // the chosen text of a type or status chip
    friend bool operator==(const CampaignFilterChip &, const CampaignFilterChip &) = default;
};

class CampaignController : public platform::Controller
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 20;
    static constexpr int kSearchDebounceMs = 1000;

    explicit CampaignController(QObject *parent = nullptr);
    ~CampaignController() override;

    // The registered controller, or a new one registered now.
    static CampaignController &findOrPut();

    platform::RxList<Campaign> campaigns;
    platform::RxBool isLoading{false};
    platform::RxBool isLoadingMore{false};
    platform::RxBool hasMore{true};
    platform::RxInt totalCount{0};
    platform::RxString errorMessage;
    // Why the last page load of the list failed; none while a load runs and
    // after one succeeded. The pages show it in the list's place.
    platform::Rx<std::optional<QString>> loadFailure;

    // Filter inputs; they narrow the loaded rows and never the request.
    platform::RxString filterName;
    platform::RxList<QString> statusOptions;
    platform::RxList<QString> filterStatuses;
    platform::RxList<QString> typeOptions;
    platform::RxList<QString> filterTypes;
    platform::Rx<std::optional<QDate>> filterClosedFrom;
    platform::Rx<std::optional<QDate>> filterClosedTo;
    platform::RxList<CampaignFilterChip> appliedFilters;

    platform::RxString searchQuery;
    platform::RxBool isSelectionMode{false};
    platform::RxList<qint64> selectedCampaignIds;
    platform::RxBool isDeleting{false};

    // The page of the last request, counted from 1.
    int currentPage() const { return m_loads.page(); }

    QCoro::Task<void> fetchCampaigns(bool loadMore = false);
    QCoro::Task<void> refreshCampaigns();
    void onSearchChanged(const QString &text);
    void clearSearch();

    void calculateAppliedFilters();
    void clearCampaignFilter();
    void removeAppliedFilter(const QString &key, const std::optional<QString> &value = std::nullopt);
    // Whether `campaign` passes the filter inputs.
    bool matchesFilters(const Campaign &campaign) const;
    // The loaded rows that pass the filters, as positions into campaigns().
    QList<qsizetype> filteredPositions() const;
    QList<Campaign> filteredCampaigns() const;

    void toggleSelectionMode();
    void toggleCampaignSelection(qint64 id);
    void selectAllCampaigns();
    void clearSelection();
    // Deletes the selected campaigns one at a time; true when any went.
    QCoro::Task<bool> deleteSelectedCampaigns();
    // Deletes one campaign; the rest of the selection stays as it is.
    // Answers the failure's text, empty on success.
    QCoro::Task<QString> deleteCampaign(qint64 id);

    platform::Timer &searchDebounceTimer() { return m_debounce; }

    static const QStringList &knownStatuses();
    static const QStringList &knownTypes();

protected:
    void onInit() override;
    void onClose() override;

private:
    void updateStatusOptions();

    CampaignService m_service;
    PagedLoads m_loads;
    platform::Timer m_debounce;
    bool m_searchPending = false; // a search settled while a first page was loading
};
