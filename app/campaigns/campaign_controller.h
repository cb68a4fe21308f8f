#pragma once

// The controller of both campaign lists: pages of 20 newest first with a
// debounced search, the filter inputs that narrow the loaded rows and their
// chips, the selection, and deleting one campaign or the selected ones.

#include "app/campaigns/campaign.h"
#include "app/campaigns/campaign_service.h"
#include "app/core/load_result.h"
#include "app/core/searched_page_list.h"
#include "app/lists/filters/applied_values.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QStringList>

#include <optional>

struct CampaignFilterChip
{
    QString key; // "campaign_name", "business", "partner", "type", "status" or "closed_date"
    QString label;
    std::optional<QString> value; // the chosen text of a type or status chip
    friend bool operator==(const CampaignFilterChip &, const CampaignFilterChip &) = default;
};

class CampaignController : public platform::Controller,
                           public SearchedPageList<Campaign, CampaignModel, CampaignService>
{
    Q_OBJECT

public:
    explicit CampaignController(QObject *parent = nullptr);
    ~CampaignController() override;

    // The registered controller, or a new one registered now.
    static CampaignController &findOrPut();

    platform::RxList<Campaign> &campaigns = m_rows;

    // Filter inputs; once applied (their chips made) they narrow the loaded
    // rows, never the request. What is typed in an open filter form narrows
    // nothing before then. A business narrows by the list a campaign sends to
    // (the table's "Business" column); a partner by the partner a row names,
    // which no campaign row does (the table's "Partner" column reads "—"), so
    // a partner filter leaves no rows.
    platform::RxString filterName;
    platform::RxString filterBusiness;
    platform::RxString filterPartner;
    platform::RxList<QString> statusOptions;
    platform::RxList<QString> filterStatuses;
    platform::RxList<QString> typeOptions;
    platform::RxList<QString> filterTypes;
    platform::Rx<std::optional<QDate>> filterClosedFrom;
    platform::Rx<std::optional<QDate>> filterClosedTo;
    platform::RxList<CampaignFilterChip> appliedFilters;

    platform::RxList<qint64> &selectedCampaignIds = m_selectedIds;

    // The page of the last request, counted from 1.
    int currentPage() const { return m_loads.page(); }

    QCoro::Task<void> fetchCampaigns(bool loadMore = false) { return fetchPage(loadMore); }
    QCoro::Task<void> refreshCampaigns() { return refreshPages(); }
    void onSearchChanged(const QString &text) { searchQuery.set(text); }

    // Takes the inputs as the applied filters and shows their chips.
    void calculateAppliedFilters();
    void clearCampaignFilter();
    // Drops the chip's filter (and empties its input; a type or status chip
    // its one `value`); the other filters stay as applied.
    void removeAppliedFilter(const QString &key, const std::optional<QString> &value = std::nullopt);
    // Whether `campaign` passes the filters as applied.
    bool matchesFilters(const Campaign &campaign) const;
    // The loaded rows that pass the filters, as positions into campaigns().
    QList<qsizetype> filteredPositions() const;
    QList<Campaign> filteredCampaigns() const;

    void toggleCampaignSelection(qint64 id) { toggleRowSelection(id); }
    // Selects every campaign shown: the loaded rows that pass the filters.
    void selectAllCampaigns();
    // How many campaigns are shown.
    qsizetype shownCount() const { return filteredPositions().size(); }
    // Deletes the selected campaigns that are shown, one at a time; true
    // when any went. A campaign the filters hide is never deleted.
    QCoro::Task<ActionResult> deleteSelectedCampaigns();
    // Deletes one campaign; the rest of the selection stays as it is.
    // Answers the failure's text, empty on success.
    QCoro::Task<ActionResult> deleteCampaign(qint64 id);

    static const QStringList &knownStatuses();
    static const QStringList &knownTypes();

protected:
    void onInit() override;
    void onClose() override;
    // A page in adds the statuses it shows to the status options.
    void afterPageLoaded() override;

private:
    // Drops from the selection the campaigns the filters hide.
    void keepShownSelection();

    // Its chips from the filters as applied.
    void showAppliedChips();

    // The filters as their chips say, taken from the inputs at Apply.
    struct AppliedCampaignFilter {
        QString name;
        QString business;
        QString partner;
        QStringList types;
        QStringList statuses;
        std::optional<QDate> closedFrom;
        std::optional<QDate> closedTo;
    };
    AppliedValues<AppliedCampaignFilter> m_applied;
};
