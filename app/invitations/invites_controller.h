#pragma once

// The one state holder of every invitation screen: four status tabs (all,
// pending, completed, opened) loaded page by page from "/invitation/",
// searched on the server one second after the last keystroke and filtered on
// the client; sending, deleting, resending and the selection that bulk
// deletion works on.
//
// Each tab guards its own loads: a first page asked for while that tab loads
// runs again once it ends (so a search typed meanwhile is never lost), a tab
// asked for while another loads loads at once, and only a tab's newest first
// page fills it.

#include "app/core/paged_loads.h"
#include "app/core/api_service.h"
#include "app/core/load_result.h"
#include "app/invitations/invitation_model.h"
#include "app/lists/filters/applied_filter.h"
#include "app/lists/filters/applied_values.h"

#include "platform/json/ordered_json.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QDate>

#include <array>
#include <optional>

namespace platform {
class Timer;
}

class InvitesController : public platform::Controller
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static constexpr int kSearchDebounceMs = 1000;

    enum class Tab { all, pending, completed, opened };

    InvitesController();
    ~InvitesController() override;
    // The registered controller, registered (and started) first when absent.
    static InvitesController &findOrPut();
    // The tab a status text names: "pending", "completed", "opened"/"open"
    // (any case); anything else is the all tab.
    static Tab tabOf(const std::optional<QString> &status);

    // ---- Tabs -------------------------------------------------------------
    platform::RxList<InviteRow> allInvites, pendingInvites, completedInvites, openedInvites;
    platform::RxInt allCount{0}, pendingCount{0}, completedCount{0}, openedCount{0};
    platform::RxBool allHasMore{true}, pendingHasMore{true}, completedHasMore{true}, openedHasMore{true};
    // A first page (isLoading) or a next page (isLoadingMore) of any tab is
    // on its way.
    platform::RxBool isLoading{false};
    platform::RxBool isLoadingMore{false};
    platform::RxBool isSending{false};
    platform::RxBool isDeleting{false};
    platform::RxString errorMessage;
    platform::RxBool isSelectionMode{false};
    platform::RxList<qint64> selectedInviteIds;
    platform::RxString searchText;
    platform::RxString searchController;
    // Empty (all), "Pending", "Completed" or "Opened".
    platform::RxString currentStatus;

    // ---- Client-side filter ----------------------------------------------
    platform::RxString filterEmailController;
    platform::RxString filterInvitedByController;
    platform::RxString filterStatus;
    platform::RxString filterType;
    platform::Rx<std::optional<QDate>> filterInvitedFrom;
    platform::Rx<std::optional<QDate>> filterInvitedTo;
    platform::RxList<AppliedFilter> appliedFilters;

    platform::RxList<InviteRow> &listOf(Tab tab);
    platform::RxInt &countOf(Tab tab);
    platform::RxBool &hasMoreOf(Tab tab);
    // Set while the tab's last page load failed, to its reason.
    platform::Rx<std::optional<QString>> &loadErrorOf(Tab tab) { return m_loadErrors[std::size_t(tab)]; }
    int pageOf(Tab tab) const;

    // ---- Loading ------------------------------------------------------------
    QCoro::Task<void> fetchInvites(bool loadMore = false, std::optional<QString> status = std::nullopt);
    QCoro::Task<void> refreshInvites(std::optional<QString> status = std::nullopt);
    QCoro::Task<void> onLoading(std::optional<QString> status = std::nullopt);
    void onSearchChanged(const QString &text);
    QList<InviteRow> getInvitesByStatus(const QString &status) const;

    // The chips and the rows follow the filter fields as they stood at the
    // last apply: an edit in the drawer narrows nothing until it is applied.
    void calculateAppliedFilters();
    QList<InviteRow> applyInviteFilter(const QList<InviteRow> &rows) const;
    // Drops the chip's filter (and empties its drawer field); the other
    // filters stay as applied.
    void removeAppliedFilter(const QString &key);
    void clearInviteFilter();

    // ---- Writing ------------------------------------------------------------
    // {"emails": […]}, {"phone", "country_code"} or {"list_id", "list_type"}.
    // True when the backend took it; a send asked for while one runs is
    // refused.
    QCoro::Task<bool> sendInvitations(platform::OrderedJsonObject body);
    // Done, or why not (the reason is also left in errorMessage).
    QCoro::Task<ActionResult> deleteSelectedInvites();
    QCoro::Task<ActionResult> deleteSingleInvite(qint64 id);
    // Tells the outcome itself.
    QCoro::Task<bool> resendInvite(qint64 id);
    void toggleSelectionMode();
    void toggleInviteSelection(qint64 id);
    void clearInviteSelection();

protected:
    void onInit() override;
    void onClose() override;

private:
    struct TabLoad {
        bool loading = false;
        bool loadingMore = false;
        bool rerun = false;
        // A first page overtakes a next page still on its way.
        NewestLoad order;
        int page = 1;
    };
    struct AppliedInviteFilter {
        QString email;
        QString invitedBy;
        QString status;
        QString type;
        std::optional<QDate> from;
        std::optional<QDate> to;
    };
    TabLoad &loadOf(Tab tab) { return m_loads[std::size_t(tab)]; }
    void updateBusyFlags();
    void resetPaging();
    QCoro::Task<ActionResult> deleteIds(QList<qint64> ids, QString failure);

    ApiService m_api;
    std::array<TabLoad, 4> m_loads;
    std::array<platform::Rx<std::optional<QString>>, 4> m_loadErrors;
    platform::Timer *m_searchDebounce = nullptr;
    AppliedValues<AppliedInviteFilter> m_applied;
};
