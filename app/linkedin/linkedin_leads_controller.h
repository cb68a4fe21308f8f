#pragma once

// The LinkedIn leads the user browses: pages of "/ai-sdr/leads/" with the
// search and filters applied on the server and again on the loaded leads,
// the chips of the filters in force, the multi-selection, deleting and
// pausing leads, and the labels of a lead's status, chat and follow-up.
//
// One list request runs at a time; a first-page reload asked for meanwhile
// runs once when it ends. The search waits 400 ms after the last keystroke
// on the platform clock. The agents come from the registered hub controller.

#include "app/core/paged_loads.h"
#include "app/linkedin/linkedin_lead_model.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <optional>

class LinkedinMainController;

// PATCHes the agent's paused flag of one lead and gives the lead the backend
// answers with (200 or 202); otherwise tells the user why and gives none.
QCoro::Task<std::optional<LinkedinLeadModel>> sendLeadPause(qint64 leadId, bool paused);
namespace platform {
class Timer;
}

struct LeadsFilterOptions
{
    std::optional<qint64> agentId;
    std::optional<QString> sdrStatus;
    std::optional<QString> source;
    std::optional<QString> hotScore;      // "warm", "hot", "handoff"
    std::optional<QString> commentStatus; // "posted", "pending", "no_comment"
    std::optional<QString> lastContacted; // "24h", "7d", "30d", "never"

    bool isEmpty() const
    {
        return !agentId && !sdrStatus && !source && !hotScore && !commentStatus && !lastContacted;
    }
    bool operator==(const LeadsFilterOptions &) const = default;

    // A field of a copy: not given (the outer none) keeps the old value;
    // given as none clears it.
    template <class T>
    using Change = std::optional<std::optional<T>>;
    struct Changes
    {
        Change<qint64> agentId;
        Change<QString> sdrStatus, source, hotScore, commentStatus, lastContacted;
    };
    LeadsFilterOptions copyWith(const Changes &changes) const;
};

struct LeadStatusConfig
{
    QString label;
    QColor color;
};

struct LinkedinFilterChip
{
    QString key;
    QString label;
    QVariant value;
    bool operator==(const LinkedinFilterChip &) const = default;
};

class LinkedinLeadsController : public platform::Controller
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 20;
    static constexpr int kSearchDebounceMs = 400;

    explicit LinkedinLeadsController(QObject *parent = nullptr);
    ~LinkedinLeadsController() override;

    LinkedinMainController *mainController() const { return m_main; }

    platform::Rx<bool> isLoading{false};
    platform::Rx<bool> isLoadingMore{false};
    platform::Rx<bool> hasMore{true};
    platform::RxList<LinkedinLeadModel> leads;
    platform::RxList<LinkedinLeadModel> filteredLeads;
    platform::Rx<qint64> totalCount{0};
    // Why the last list request failed (the message the user was told);
    // none after a load that succeeded and while a first page loads.
    platform::Rx<std::optional<QString>> loadError;
    platform::Rx<QString> searchQuery;
    platform::Rx<LeadsFilterOptions> filters;
    platform::RxList<LinkedinFilterChip> appliedFilters;
    platform::Rx<bool> isSelectionMode{false};
    platform::RxList<qint64> selectedLeadIds;

    int page() const { return m_page; }

    QCoro::Task<void> fetchLeads(bool loadMore = false);
    QCoro::Task<void> onRefresh();
    // False when there is no more to load.
    QCoro::Task<bool> onLoadMore();
    void onSearchChanged(const QString &text);
    void applyFilters(const LeadsFilterOptions &options);
    void removeFilter(const QString &key, const QVariant &value = {});
    void clearFilters();
    void toggleLeadSelection(qint64 id);
    void clearSelection();
    QCoro::Task<void> deleteSelectedLeads();
    QCoro::Task<void> updateLeadPauseStatus(bool paused, qint64 id);
    QCoro::Task<void> togglePauseLead(LinkedinLeadModel lead);

    // Replaces the lead with that id wherever it is loaded.
    void replaceLead(const LinkedinLeadModel &lead);
    // Drops the lead the server deleted from both lists and the count.
    void forgetLead(qint64 id);

    static LeadStatusConfig getStatusConfig(const std::optional<QString> &status);
    static QString chatLabel(const LinkedinLeadModel &lead);
    static QString priorityLabel(const LinkedinLeadModel &lead);
    // The query of a first or next page, in the backend's key order.
    QString buildQuery() const;
    static std::optional<QString> connectedAtCutoff(const QString &window);
    bool isFetching() const { return m_loads.isRunning(0) || m_loads.isRunning(1); }
    // Whether the first page of the current list has arrived; a next page
    // is only asked for after it.
    bool hasFirstPage() const { return m_firstPageLoaded; }

protected:
    void onInit() override;
    void onClose() override;

private:
    void applyLocalFilter();
    void buildAppliedFilters();
    void filtersChanged();

    QPointer<LinkedinMainController> m_main;
    platform::Timer *m_debounce = nullptr;
    QString m_pendingSearch;
    int m_page = 1;
    // One page load at a time (a first page or a next one); a first page
    // asked for meanwhile follows it.
    NewestLoad m_loads;
    bool m_pendingReload = false;
    // Leads the server has deleted: a page answered after it was asked for
    // before the delete leaves them out.
    QSet<qint64> m_deletedIds;
    // Counts list requests and lead answers in the order they happen, so a
    // page knows which answered leads came after it was asked for.
    quint64 m_listEpoch = 0;
    QHash<qint64, std::pair<quint64, LinkedinLeadModel>> m_answeredLeads;
    bool m_firstPageLoaded = false;
    bool m_closed = false;
};

// The address of one LinkedIn lead (delete, pause).
QString linkedinLeadAddress(qint64 id);
