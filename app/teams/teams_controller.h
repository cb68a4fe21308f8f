#pragma once

#include "app/core/section_load.h"

// The one state holder of every teams screen. The list side: pages of 20
// members, a search one second after the last keystroke, the filter set with
// its chips, selection and the bulk delete, move and business assignment,
// and the business names and countries the filter offers. The member side:
// the add and edit form with the body it sends, one member's details and the
// leads assigned to that member.
//
// Only the newest first page fills the list; a first page asked for while
// one runs runs again once it ends, so a search typed meanwhile is not lost.

#include "app/core/api_service.h"
#include "app/core/list_requests.h"
#include "app/core/load_result.h"
#include "app/core/paged_loads.h"
#include "app/leads/lead.h"
#include "app/lists/filters/applied_filter.h"
#include "app/lists/filters/applied_values.h"
#include "app/teams/member_list_state.h"
#include "app/teams/role_model.h"
#include "app/teams/team_model.h"
#include "app/teams/teams_service.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QVariantMap>

#include <optional>

class CountryController;
namespace platform {
class Timer;
}

class TeamsController : public platform::Controller, public PagedListState
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static constexpr int kSearchDebounceMs = 1000;

    TeamsController();
    ~TeamsController() override;
    static TeamsController &findOrPut();

    // ---- List -------------------------------------------------------------
    platform::RxList<Team> teams;
    int page = 1;
    platform::RxList<qint64> selectedTeamIds;

    bool showActions() const { return !teams.isEmpty(); }

    QCoro::Task<void> fetchTeams(bool loadMore = false);
    QCoro::Task<void> refreshTeams();
    QString onSearchChanged(const QString &text);
    void clearSearch();

    void toggleSelectionMode();
    void clearTeamSelection();
    void toggleTeamSelection(qint64 id);
    QCoro::Task<ActionResult> deleteSelectedTeams();
    QCoro::Task<bool> moveToPartners();
    QCoro::Task<bool> bulkAssignToBusiness(QList<qint64> businessIds);

    // ---- Filter -----------------------------------------------------------
    platform::RxString filterNameController;
    platform::RxString filterBusinessNameController;
    platform::RxString filterEmailController;
    platform::RxString filterStatusCountController;
    platform::RxString selectedCountries; // joined with ","
    platform::RxList<QString> selectedFilterBusinesses;
    platform::RxList<QString> businessNames;
    QHash<QString, QString> businessIdByName;
    // The id of each of businessNames, in its order: two accounts may share
    // a name, so a pick is read by its place.
    QStringList businessIds;
    platform::RxBool isBusinessNamesLoading{false};
    platform::RxList<QString> countries;
    std::optional<TeamQuery> activeFilterQuery;
    platform::RxBool isFilterApplied{false};
    platform::RxBool hasFilterChanges{false};
    platform::RxBool isApplyingFilters{false};
    platform::RxList<AppliedFilter> appliedFilters;

    // Apply: takes the filter inputs, then the first page with them.
    QCoro::Task<void> applyTeamFilters();
    void clearTeamFilter();
    // Drops the chip's filter (and empties its input; a country `value`
    // that country only) and reloads with the other filters as applied.
    void removeAppliedFilter(const QString &key, const QVariant &value = {});
    // The chips of the filters as applied.
    void calculateAppliedFilters();

    QCoro::Task<void> fetchAllBusinessNames();
    // Why the newest fetchAllBusinessNames failed; none once it worked. The
    // member form's Business picker shows it with Retry.
    LoadFailure businessNamesFailure;
    // The business names for a picker: those held, else a load of them, or
    // why they could not be read (the picker shows that, not "no items").
    QCoro::Task<LoadResult<QStringList>> ensureBusinessNames();
    // One page of 20 business accounts, newest first, for the pickers; an
    // answer that is not a list (or a page with "results") is an empty page.
    QCoro::Task<LoadResult<QList<TeamBusinessPick>>> fetchBusinessPage(int page, QString search);
    // The same for the member form's picker: the first page without a search
    // is the accounts the business pages already hold, when they hold any
    // (no request); a fetched page's accounts are added to theirs.
    QCoro::Task<LoadResult<QList<TeamBusinessPick>>> fetchFormBusinessPage(int page, QString search);
    // The registered country list (registered first when absent), with its
    // load and the business names' started when they are still empty.
    CountryController &ensurePickerLists();
    void loadCountries();
    QStringList fetchCountryOptions(int page, const QString &search);

    // ---- Member form --------------------------------------------------------
    platform::RxString emailController;
    platform::RxString passwordController;
    platform::RxString contactPersonController;
    platform::RxString phoneController;
    platform::RxString countryFieldController;
    platform::RxString stateController;
    platform::RxString cityController;
    platform::Rx<std::optional<QString>> selectedCountry;
    platform::Rx<std::optional<QString>> selectedDialCode;
    platform::Rx<std::optional<QString>> phoneCountry;
    // The roles the form offers, held with their load's state: a failed
    // load keeps its reason (the pages show it where the roles are drawn),
    // so no page reads a failure as no roles.
    platform::RxList<RoleModel> roles;
    platform::RxBool isRolesLoading{false};
    LoadFailure rolesFailure;
    platform::Rx<std::optional<RoleModel>> selectedRole;
    platform::Rx<std::optional<TeamBusinessPick>> selectedBusiness;
    platform::RxBool isCreating{false};
    platform::RxBool isUpdating{false};

    QCoro::Task<void> fetchRoles();
    // The body the form sends: a create carries the password as typed, the
    // agreement flags and the business (null when none is picked); an update
    // carries the business only when one is picked, and never the password
    // or the flags, which the profile's own drawers edit.
    QJsonObject buildTeamBody(bool creating) const;
    // An edit's body: the member the form was filled from, with the fields
    // the user changed as the form shows them.
    edit_body::EditBody buildTeamUpdateBody() const;
    QCoro::Task<bool> saveTeam(std::optional<qint64> editingId = std::nullopt);
    QCoro::Task<bool> createTeam(QJsonObject body);
    QCoro::Task<bool> updateTeam(qint64 id, edit_body::EditBody body);
    void prefillFromTeamDetail(const TeamDetails &details);
    void clearTeamForm();
    // The keys the user changed since the form was filled. The phone's
    // dial-code box marks "phone" here from its own pick (edit_marks.h):
    // the code it shows also follows the detected country.
    edit_body::EditedKeys &formEdits() { return m_formEdited; }
    void selectBusiness(std::optional<TeamBusinessPick> business);

    // ---- One member -------------------------------------------------------
    platform::Rx<std::optional<qint64>> selectedTeamId;
    platform::Rx<std::optional<TeamDetails>> teamDetails;
    platform::Rx<std::optional<TeamUser>> teamUser;
    platform::RxBool isDetailLoading{false};
    platform::RxString detailError;
    // The last profile load was answered 404: no such member (not a failure).
    platform::RxBool detailNotFound{false};
    platform::RxList<Lead> assignedLeads;
    platform::RxInt assignedLeadsCount{0};
    platform::RxBool isAssignedLeadsLoading{false};
    platform::RxString assignedLeadsError;

    void initTeamProfile(const QVariantMap &arguments);
    QCoro::Task<void> fetchTeamById(qint64 id);
    QCoro::Task<void> fetchAssignedLeads(qint64 memberId);
    QCoro::Task<ActionResult> unassignLeadFromTeam(qint64 leadId, qint64 memberId);

protected:
    void onInit() override;
    void onClose() override;

private:
    // The member the form was filled from and the keys the user changed
    // since (marked from the form's fields, not while it fills or clears).
    void watchFormEdits();
    StoredRecord m_formStored;
    edit_body::EditedKeys m_formEdited;
    // The query and chips of the filters as applied, and page 1 with them.
    QCoro::Task<void> loadAppliedFilters();
    void bindAppliedFilters();
    // The filters as their chips say, taken from the inputs at Apply.
    struct AppliedTeamFilter {
        QString name;
        QString businessName;
        QString email;
        QString statusCount;
        QString countries; // joined with ","
        QList<QString> businesses;
    };
    AppliedValues<AppliedTeamFilter> m_applied;
    int m_applyingFilters = 0; // filter applies under way
    bool m_formWatched = false;
    bool m_formQuiet = false;
    void copyDialCode();
    TeamQuery pageQuery(int pageNumber, const QString &search) const;
    QCoro::Task<void> reloadRow(qint64 id);
    QCoro::Task<ActionResult> loadAllBusinessNames();

    TeamsService m_service;
    ApiService m_api;
    platform::Timer *m_searchDebounce = nullptr;
    HeldFirstPageLoads m_loads{isLoading, isLoadingMore, hasMore, page, HeldFirstPageLoads::NextPage::WaitsForNextPage};
    NewestLoad m_detailLoads;
    NewestLoad m_leadsLoads;
    NewestLoad m_rowLoads;

    // One page of business accounts as the server sent them.
    QCoro::Task<ObjectsPage> fetchBusinessObjects(int page, QString search);
    NewestLoad m_businessNamesLoad;
    NewestLoad m_rolesLoad;
};

// The business accounts the business pages hold, and where the accounts a
// picker fetched go: the business feature provides them (unset, every page
// is asked for and nothing is handed on).
struct TeamBusinessAccounts {
    std::function<QList<TeamBusinessPick>()> held;
    std::function<void(const QList<QJsonObject> &accounts)> add;
};
void setTeamBusinessAccounts(TeamBusinessAccounts accounts);

// A picker's page of business accounts from `controller`; empty once it
// has gone.
QCoro::Task<LoadResult<QList<TeamBusinessPick>>> teamsBusinessPage(QPointer<TeamsController> controller, int page,
                                                                   QString search);

inline std::optional<qint64> teamsArgumentId(const QVariantMap &arguments)
{
    return routeArgumentId(arguments);
}
inline QString teamsFailureText(const ApiResponse &response)
{
    return serverFailureText(response);
}
// The "detail" of an error answer, else `fallback`; a body that is not JSON
// gives the parse error.
QString teamsDetailText(const ApiResponse &response, const QString &fallback);
