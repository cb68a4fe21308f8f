#pragma once

// The one state holder of every partner page. The list side: pages of 20
// partners, a search one second after the last keystroke, the six filters
// with their chips, selection and the bulk actions (delete one by one,
// assign to business accounts, move to teams, add to a saved list), and the
// country names the filter offers. The partner side: the add and edit form
// with the body it sends, one partner's profile and the leads assigned to
// that partner, a server page at a time.
//
// Only the newest first page fills the list: a first page asked for while
// one runs runs again once it ends, and a next page that a newer first page
// overtook is dropped.

#include "app/business/business_model.h"
#include "app/core/api_service.h"
#include "app/core/list_requests.h"
#include "app/core/load_result.h"
#include "app/core/paged_loads.h"
#include "app/leads/lead.h"
#include "app/lists/filters/applied_filter.h"
#include "app/partners/partner_model.h"
#include "app/partners/partners_service.h"
#include "app/teams/member_list_state.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QVariantMap>

#include <optional>

namespace platform {
class Timer;
}

// A business account as the partner form holds it: its id and name.
struct PartnerBusinessChoice {
    qint64 id = 0;
    QString businessName;
    friend bool operator==(const PartnerBusinessChoice &, const PartnerBusinessChoice &) = default;
};

class PartnersController : public platform::Controller, public PagedListState
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static constexpr int kSearchDebounceMs = 1000;
    static constexpr int kAssignedLeadsPageSize = 20;

    PartnersController();
    ~PartnersController() override;
    static PartnersController &findOrPut();

    // ---- List -------------------------------------------------------------
    platform::RxList<Partner> partners;
    int currentPage = 1;
    platform::RxBool isSearchOpen{false};
    platform::RxList<qint64> selectedPartnerIds;

    QCoro::Task<void> fetchPartners(bool loadMore = false);
    QCoro::Task<void> refreshPartners();
    QString onSearchChanged(const QString &text);
    void clearSearch();
    bool toggleSearch();

    void togglePartnerSelection(qint64 id);
    void toggleSelectionMode();
    void clearPartnerSelection();
    QCoro::Task<ActionResult> deleteSelectedPartners();
    QCoro::Task<bool> bulkAssignToBusiness(QList<qint64> businessIds);
    QCoro::Task<bool> moveToTeams();
    QCoro::Task<bool> addPartnersToList(qint64 listId);
    // One page of saved partner lists for the add-to-list picker; empty on
    // any failure.
    QCoro::Task<ObjectsPage> fetchPartnerLists(int page, QString search);

    // ---- Filters ----------------------------------------------------------
    platform::RxString filterNameController;
    platform::RxString filterBusinessNameController;
    platform::RxString filterEmailController;
    platform::RxString filterStatusCountController;
    platform::RxString filterTypeController;
    platform::RxString filterCountries; // joined with ","
    platform::RxList<QString> countries;
    platform::RxBool isFilterApplied{false};
    platform::RxBool hasPendingFilterChanges{false};
    platform::RxBool isApplyingFilters{false};
    std::optional<PartnerQuery> activeFilters;
    platform::RxList<AppliedFilter> appliedFilters;

    QCoro::Task<void> applyPartnerFilters();
    void calculateAppliedFilters();
    void clearPartnerFilter();
    void removeAppliedFilter(const QString &key, const QVariant &value = {});
    QStringList fetchCountryOptions(int page, const QString &search);
    void loadCountries();

    // ---- Form ---------------------------------------------------------------
    platform::RxString emailController;
    platform::RxString passwordController;
    platform::Rx<std::optional<PartnerBusinessChoice>> selectedBusiness;
    platform::RxString contactPersonController;
    platform::RxString phoneController;
    platform::Rx<std::optional<QString>> phoneDialCode;
    platform::Rx<std::optional<QString>> phoneCountry;
    platform::RxString countryTextController;
    platform::Rx<std::optional<QString>> selectedCountry;
    platform::RxString stateController;
    platform::RxString cityController;
    platform::Rx<std::optional<QString>> selectedType;
    platform::RxBool ndaSigned{false};
    platform::RxBool partnershipAgreement{false};
    platform::RxBool isCreating{false};
    platform::RxBool isUpdating{false};

    // The body of a create or an update. Texts that are blank stay out; the
    // password goes as typed and only when the field holds text; the
    // business goes with a create only.
    QJsonObject buildPartnerBody(bool creating) const;
    QCoro::Task<bool> savePartner(std::optional<qint64> editingId = std::nullopt);
    QCoro::Task<bool> createPartner(QJsonObject body);
    // An edit's body: the partner the form was filled from, with the fields
    // the user changed as the form shows them.
    edit_body::EditBody buildPartnerUpdateBody() const;
    QCoro::Task<bool> updatePartner(qint64 id, edit_body::EditBody body);
    void selectBusiness(std::optional<PartnerBusinessChoice> business);
    void selectBusiness(const Business &business);
    // The business accounts the business controller holds; the partner
    // forms pick the owning account from them.
    QList<Business> businesses() const;
    // One page of the owning-business picker: the accounts already held for
    // page 1 without a search, else a page of "/business/" that is also
    // added to the business controller's list. Empty on a failure.
    QCoro::Task<ObjectsPage> businessPickerPage(int page, QString search);
    void prefillFromPartnerDetail(const PartnerDetails &details);
    void clearPartnerForm();
    // The keys the user changed since the form was filled. The phone's
    // dial-code box marks "phone" here from its own pick (edit_marks.h):
    // the code it shows also follows the detected country.
    edit_body::EditedKeys &formEdits() { return m_formEdited; }

    // ---- Profile ------------------------------------------------------------
    platform::Rx<std::optional<qint64>> currentPartnerId;
    platform::Rx<std::optional<PartnerDetails>> partnerDetail;
    platform::Rx<std::optional<PartnerUser>> partnerUser;
    platform::RxBool isDetailLoading{false};
    platform::RxString detailError;
    // The last profile load was answered 404: no such partner (not a failure).
    platform::RxBool detailNotFound{false};
    platform::RxList<Lead> assignedLeads; // the server page last loaded
    platform::RxInt assignedLeadsCount{0};
    platform::RxBool isAssignedLeadsLoading{false};
    platform::RxString assignedLeadsError;
    int assignedLeadsPage = 1;
    int assignedLeadsPageSize = kAssignedLeadsPageSize;

    void initPartnerProfile(const QVariantMap &arguments);
    QCoro::Task<void> fetchPartnerById(qint64 id);
    // One server page of the partner's leads ("page", "page_size").
    QCoro::Task<void> fetchAssignedLeads(qint64 partnerId, int page = 1, int pageSize = kAssignedLeadsPageSize);
    QCoro::Task<ActionResult> unassignLeadFromPartner(qint64 leadId, qint64 partnerId);

    // Strips a pasted dial code from the phone number; digits the user types
    // one by one stay as they are.
    void onPhoneChanged(const QString &previous, const QString &text);

protected:
    void onInit() override;
    void onClose() override;

private:
    // The partner the form was filled from and the keys the user changed
    // since (marked from the form's fields, not while it fills or clears).
    void watchFormEdits();
    StoredRecord m_formStored;
    edit_body::EditedKeys m_formEdited;
    int m_applyingFilters = 0; // filter applies under way
    bool m_formWatched = false;
    bool m_formQuiet = false;
    void initializeCountryCode();
    PartnerQuery pageQuery(int page, const QString &search) const;

    PartnersService m_service;
    ApiService m_api;
    platform::Timer *m_searchDebounce = nullptr;
    HeldFirstPageLoads m_loads{isLoading, isLoadingMore, hasMore, currentPage, HeldFirstPageLoads::NextPage::WaitsForAnyLoad};
    NewestLoad m_detailLoads;
    NewestLoad m_leadsLoads;
    QString m_lastPhone;
};

inline std::optional<qint64> partnersArgumentId(const QVariantMap &arguments)
{
    return routeArgumentId(arguments);
}
inline QString partnersFailureText(const ApiResponse &response)
{
    return serverFailureText(response);
}
// The text form of the "detail" of an error answer, else `fallback`.
QString partnersDetailText(const ApiResponse &response, const QString &fallback);
