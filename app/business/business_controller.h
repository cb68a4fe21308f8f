#pragma once

// BusinessController: the client business accounts of every business page
// (the list with its search, filters, chips, selection, bulk delete and
// add-to-list; the add and edit form; the open account of the profile). Its
// business list is also the shared source of the owning-business pickers of
// the partner and team forms.
//
// The newest request wins: a first page, a filtered first page or a next
// page started later makes the answers of earlier ones void. Once a filter
// is applied, every later load (next pages, the search, a refresh) keeps
// its keys, and the total follows the filtered answer.

#include "app/business/business_model.h"
#include "app/core/edit_body.h"
#include "app/business/business_service.h"
#include "app/lists/filters/applied_filter.h"
#include "app/lists/filters/applied_values.h"

#include "platform/clock/timer.h"
#include "app/core/load_result.h"
#include "app/core/paged_loads.h"
#include "app/core/searched_list_controller.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class BusinessController : public SearchedListController
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static constexpr int kSearchDebounceMs = 1000;

    explicit BusinessController(QObject *parent = nullptr);
    ~BusinessController() override;

    // The registered controller, created and registered when none is.
    static BusinessController &findOrPut();

    // ---- list ----
    platform::RxList<Business> businessList;
    platform::RxBool isLoading{false};
    platform::RxBool isLoadMore{false};
    platform::RxBool hasMore{true};
    platform::RxString errorMessage;
    // Set while the last page load failed, to its reason (possibly empty).
    platform::Rx<std::optional<QString>> loadError;
    platform::RxInt total{0};
    platform::RxBool isFiltering{false};
    int page = 1;
    platform::RxString searchText;
    platform::RxBool isSearchOpen{false};
    platform::RxBool isSelectionMode{false};
    platform::RxList<qint64> selectedIds;
    platform::RxBool isDeleting{false};

    QCoro::Task<void> fetchBusiness(bool loadMore = false);
    QCoro::Task<void> refreshBusiness();
    void onSearchChanged(const QString &text);
    void clearSearch();
    void toggleSearch();
    // The small-screen list reached its end.
    void onScrolledToEnd();

    // ---- filters ----
    platform::RxString businessNameFilter;
    platform::RxString contactPersonFilter; // sent as `name`
    platform::RxString emailFilter;
    platform::RxList<QString> countryFilter;
    platform::RxString stateFilter; // one name, or several joined by ","
    platform::RxString cityFilter;
    platform::RxString statusFilter;
    platform::RxList<AppliedFilter> appliedFilters;
    static const QStringList &stateOptions();
    static const QStringList &cityOptions();
    static const QStringList &statusOptions();

    // The filters as their chips say, taken from the inputs at Apply.
    struct AppliedBusinessFilter {
        QString businessName;
        QString contactPerson;
        QString email;
        QList<QString> countries;
        QString state; // as stored, untrimmed
        QString city;
        QString status;
    };
    const AppliedBusinessFilter &appliedFilterValues() const { return m_applied(); }

    // Apply: takes the inputs, then the first page with them.
    QCoro::Task<void> applyFilter();
    // Takes the inputs as the applied filters and shows their chips.
    void calculateAppliedFilters();
    // Drops the chip's filter (and empties its input; a country `value`
    // that country only); the other filters stay as applied. Loads nothing:
    // `reloadFiltered` follows.
    void removeAppliedFilter(const QString &key, const std::optional<QString> &value = std::nullopt);
    // The first page with the filters as applied.
    QCoro::Task<void> reloadFiltered();
    // The small screen's chip: its filter (or the search) dropped, then
    // the first page.
    QCoro::Task<void> removeChip(QString key);
    QCoro::Task<void> clearDealFilterAndReload();
    bool hasAnyFilterSelected() const;
    // Whether the list shows a filtered answer.
    bool isFilterApplied() const { return !m_appliedQuery.isEmpty(); }
    // The address of `pageNumber` with the applied filter keys and the search.
    QString filteredAddress(int pageNumber) const;

    // ---- selection, delete, saved lists ----
    void toggleBusinessSelection(qint64 id);
    void toggleSelectionMode();
    void clearBusinessSelection();
    QCoro::Task<ActionResult> deleteSelectedBusiness();
    QCoro::Task<bool> addBusinessToList(qint64 listId);
    QCoro::Task<ObjectsPage> fetchBusinessLists(int pageNumber, QString search);

    // ---- the add and edit form ----
    platform::RxString formBusinessName;
    platform::RxString formContactPerson;
    platform::RxString formEmail;
    platform::RxString formPassword;
    platform::RxString formStatus{QStringLiteral("Active")};
    platform::RxString formWebsite;
    platform::RxString formLinkedin;
    platform::RxString formFacebook;
    platform::RxString formTwitter;
    platform::RxString formPhoneNumber;
    platform::RxString formCountry;
    platform::RxString formState;
    platform::RxString formCity;
    platform::RxString formAddress;
    platform::RxString formZipCode;
    platform::Rx<std::optional<QString>> phoneDialCode;
    platform::Rx<std::optional<QString>> phoneCountry;
    platform::Rx<std::optional<QString>> chosenCountry;
    platform::RxBool isCreating{false};
    platform::RxBool isUpdating{false};

    // The body keys always sent; the password goes only when one is typed.
    static const QStringList &requiredBodyKeys();
    QCoro::Task<bool> saveBusiness(std::optional<qint64> editingId = std::nullopt);
    // A new account's body.
    platform::OrderedJsonObject buildBusinessBody() const;
    // An edit's body: the account the form was filled from, with the fields
    // the user changed as the form shows them.
    edit_body::EditBody buildBusinessUpdateBody() const;
    QCoro::Task<bool> createBusiness(platform::OrderedJsonObject body);
    QCoro::Task<bool> updateBusiness(qint64 id, edit_body::EditBody body);
    // Empties every form field and puts the status back to "Active", so that
    // nothing of one account reaches the form of another.
    void clearBusinessForm();
    // The form filled from a loaded account (the password stays empty).
    void fillBusinessForm(const Business &business);
    // The keys the user changed since the form was filled. A form's dial-code
    // box marks "phone_number" here from its own pick (edit_marks.h): the
    // code it shows is also set by a country picked or detected, which is no
    // edit of the phone.
    edit_body::EditedKeys &formEdits() { return m_formEdited; }
    static QString getStatusLabel(const QString &status);

    // ---- the open account ----
    platform::Rx<std::optional<Business>> profileBusiness;
    platform::RxString profileError;
    platform::RxBool isProfileLoading{false};
    std::optional<qint64> profileId() const { return m_profileId; }
    void initBusinessProfile(const QVariantMap &arguments);
    QCoro::Task<void> fetchBusinessById(qint64 id);


protected:
    void onInit() override;

private:
    // The filter keys with their trimmed values, as applied, in order.
    BusinessQuery filterQuery() const;
    // Every filter, applied and in the inputs, emptied.
    void dropFilters();
    // A first page (or the next one) of the list, with the applied filter
    // keys when `filtered`.
    QCoro::Task<void> loadPage(bool loadMore, bool filtered);

    static constexpr int kFirstPageLoad = 0;
    static constexpr int kNextPageLoad = 1;

    BusinessService m_service;
    AppliedValues<AppliedBusinessFilter> m_applied;
    // The filter keys of the list shown, empty when it is not filtered.
    BusinessQuery m_appliedQuery;
    // The list's first pages (plain or filtered) and next pages.
    NewestLoad m_loads;
    // The filters asked for, behind the filtering flag.
    NewestLoad m_filterLoads;
    QString m_firstPageAddress;
    std::optional<qint64> m_profileId;
    NewestLoad m_profileLoads;
    // The phone the edit form opened with and the code shown beside it.
    QString m_formStoredPhone;
    std::optional<QString> m_formStartDialCode;
    // The account the form was filled from and the keys the user changed
    // since (marked from the form's fields, not while it fills or clears).
    void watchFormEdits();
    StoredRecord m_formStored;
    edit_body::EditedKeys m_formEdited;
    bool m_formWatched = false;
    bool m_formQuiet = false;
};
