#pragma once
#include "platform/clock/timer.h"

// The long-lived controller behind the signed-in part of the application.
//
// When it starts it refreshes the signed-in user's own record and stores it
// in both key-value stores, starts the update check, reads and uploads the
// device contact book, loads the three home contact lists (manual, device
// and all contacts) and the option lists many forms share (contact call
// statuses and remarks, industries, contact sources). It serves the paged
// option loaders of the filter drawers and pickers, creates saved lists for
// the create-list sheet, acts on the selected contacts (move to leads,
// delete) and saves a contact's remark or call field, patching every cached
// copy. It also keeps a few values of screen state that pages of other
// features remember across rebuilds.
//
// Registered by the "/home" binding (and by the home page when absent);
// pages that need it find it by type, or create and register one.

#include "app/core/api_service.h"
#include "app/core/load_result.h"
#include "app/core/paged_loads.h"
#include "app/core/dropdown_option_model.h"
#include "app/home/controller/company_info.h"
#include "app/contacts/contact_data.h"
#include "app/contacts/contact_filter_controller.h"
#include "app/contacts/contact_service.h"
#include "app/home/controller/home_neighbours.h"

#include "platform/locator/controller.h"
#include "platform/plugins/device_contacts_plugin.h"
#include "platform/rx/rx.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

class QScrollBar;

// One option handed to the pickers by the call-status and call-remark
// loaders.
struct OptionEntry
{
    QString value;
    QString label;
    QColor color; // the option's colour; grey #9E9E9E when its code is not hexadecimal

    friend bool operator==(const OptionEntry &, const OptionEntry &) = default;
};

// How getContactData loads: the first page, or the next one appended.
struct ContactPageLoad
{
    bool loadMore = false;  // append page `allContactsPage`
    bool isRefresh = false; // a first page that keeps the rows until it answers
};

class HomeController : public platform::Controller
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 20;
    static constexpr std::chrono::milliseconds kSearchDebounce{350};
    static inline const QString kContactsSyncedKey = QStringLiteral("contactsSyncedKey");
    static inline const QString kPartnerIdKey = QStringLiteral("partnerIdKey");

    // The registered home controller, put in the locator first when absent
    // (desktop pages reach it before the "/home" binding may have run).
    static HomeController &ensureRegistered();

    explicit HomeController(QObject *parent = nullptr);
    ~HomeController() override;

    // ---- Option lists ----------------------------------------------------
    // Visible contact call statuses and call remarks, in `order` order.
    platform::RxList<DropdownOptionModel> callStatusOptions;
    platform::RxList<DropdownOptionModel> callRemarkOptions;
    // Distinct industry names of the user's records.
    platform::RxList<QString> industries;
    platform::RxBool isIndustriesLoading{false};
    platform::RxString industriesError;

    // ---- Screen state kept for the pages of other features ---------------
    platform::RxInt companyTabIndex{0};
    platform::RxString activeCompanyTab{QStringLiteral("Companies")};
    platform::RxInt taskTabIndex{0};
    platform::RxString expandedOverviewSection;
    platform::RxString activityLogType;

    // ---- The three contact lists -----------------------------------------
    platform::RxList<ContactData> manualContacts; // every source but "Mobile"
    platform::RxList<ContactData> deviceContacts; // source "Mobile"
    platform::RxList<ContactData> allContacts;
    platform::RxInt manualContactsCount{0};
    platform::RxInt deviceContactsCount{0};
    platform::RxInt allContactsCount{0};
    platform::RxBool isManualContactsLoading{false};
    platform::RxBool isDeviceContactsLoading{false};
    platform::RxBool isAllContactsLoading{false};
    platform::RxInt manualContactsPage{1};
    platform::RxBool manualContactsHasMore{true};
    platform::RxInt deviceContactsPage{1};
    platform::RxBool deviceContactsHasMore{true};
    platform::RxInt allContactsPage{1};
    platform::RxInt allContactsPageSize{kPageSize}; // the desktop contact table changes it
    platform::RxBool allContactsHasMore{true};
    platform::RxBool isAllContactsLoadingMore{false};
    // Why the last load of All Contacts failed (possibly an empty text); none
    // when it did not. The contact pages show it in the list's place.
    platform::Rx<std::optional<QString>> allContactsLoadError;

    ContactFilterController &manualContactsFilter() { return m_manualFilter; }
    ContactFilterController &deviceContactsFilter() { return m_deviceFilter; }
    ContactFilterController &allContactsFilter() { return m_allFilter; }

    // A contact load runs: set by a first all-contacts page, cleared when
    // that load, the contact-book read, a refused permission or an upload
    // ends.
    platform::RxBool isLoading{true};
    // The last failure of the contact actions and of createList.
    platform::RxString errorMessage;
    // The search text of the contact lists; each change reloads the view on
    // screen after 350 ms.
    platform::RxString searchQuery;
    // "Manual", "Device", "All Contacts", "My Contacts" or "Contact Lists".
    platform::RxString currentContactView{QStringLiteral("Manual")};
    // The device contact book, sorted by name without regard to case.
    platform::RxList<platform::DeviceContact> contactBook;
    platform::RxBool isSelectionMode{false};
    platform::RxList<qint64> selectedContactIds;
    platform::RxBool isDeleting{false};
    ContactService contactService;

    // ---- Start and self detail -------------------------------------------
    // Reads the signed-in user's own record (role, partner scope, names); a
    // read asked for while one runs supersedes it.
    QCoro::Task<void> getUserSelfDetail();
    // Why the last read of the user's own record failed; none while it runs
    // and once it worked. Until the role is known the shell shows it, with
    // a way to read it again.
    platform::Rx<std::optional<QString>> selfDetailFailure;
    platform::RxBool isSelfDetailLoading{false};
    // Starts the update check and returns at once.
    void checkForInAppUpdate();

    // ---- Option lists and loaders ----------------------------------------
    QCoro::Task<void> fetchCallStatusFromApi();
    QCoro::Task<void> fetchCallRemarkFromApi();
    QCoro::Task<void> fetchIndustries();
    // Loads the industries only when none is loaded and no load runs.
    QCoro::Task<void> ensureIndustriesLoaded();
    // Trimmed, without empty names and repeats, sorted without regard to case.
    QStringList industryNameList() const;

    // Paged loaders: a page counted from 1 and a search text give one page.
    // A failed request fails the page (the sources fall back to the usual ones).
    QCoro::Task<ObjectsPage> fetchBusinessOptions(int page, QString search);
    QCoro::Task<LoadResult<QList<CompanyInfo>>> fetchCompanyOptions(int page, QString search);
    QCoro::Task<LoadResult<QStringList>> fetchSourceOptions(int page, QString search);
    QCoro::Task<LoadResult<QStringList>> fetchCountryOptions(int page, QString search);
    QCoro::Task<LoadResult<QList<OptionEntry>>> fetchCallStatusOptions(int page, QString search);
    QCoro::Task<LoadResult<QList<OptionEntry>>> fetchCallRemarkOptions(int page, QString search);
    QCoro::Task<ObjectsPage> fetchPartners(int page, QString searchQuery = {});
    QCoro::Task<LoadResult<QList<ContactData>>> fetchContactsForPicker(int page, QString search);

    // ---- Saved lists and screen state ------------------------------------
    // True on success; otherwise the reason is in `errorMessage`.
    QCoro::Task<bool> createList(QString listDescription, QString listName, QString sourceModelName);
    // Rows loaded in the list of the active company tab.
    int getCurrentCompanyTabCount() const;

    // ---- Contact lists ----------------------------------------------------
    // The first page, or with `loadMore` the page the list's page field
    // names, appended. True when the page was read.
    QCoro::Task<bool> getManualContacts(bool loadMore = false);
    QCoro::Task<bool> getDeviceContacts(bool loadMore = false);
    QCoro::Task<bool> getContactData(ContactPageLoad load = {});
    // The first page of all contacts unless some are held or loading: what a
    // form offering contacts does when it opens.
    void ensureContactData();
    // The next page of all contacts, for endless scrolling.
    QCoro::Task<void> loadMoreContacts();
    // Reloads the view named by `currentContactView`.
    void refreshContacts();
    void onSearchChanged(const QString &text) { searchQuery.set(text); }
    // Clears the all-contacts filter and reloads all contacts.
    void clearAllContactFilters();
    // The small-screen all-contacts list: reaching its end loads more.
    void attachContactScrollBar(QScrollBar *bar);

    // ---- Contact book -----------------------------------------------------
    // Asks for the contact-book permission and, when granted, reads it.
    QCoro::Task<void> requestContactBook();
    // Reads the device contact book and uploads it when it changed.
    QCoro::Task<void> fetchContacts();
    // Uploads the reduced contact book when its hash differs from the last
    // accepted upload's; true when the server accepted it.
    QCoro::Task<bool> callContactSync();

    // ---- Selection and actions -------------------------------------------
    void toggleContactSelection(qint64 id);
    void clearSelection();
    QCoro::Task<bool> moveContactsToLeads();
    QCoro::Task<ActionResult> deleteSelectedContacts();
    QCoro::Task<void> updateRemark(qint64 contactId, QString remark);
    // True when the backend took the change.
    QCoro::Task<bool> updateContactStatus(qint64 contactId, QString value, bool isCallStatus);

protected:
    void onInit() override;
    void onClose() override;

private:
    enum class ListKind { Manual, Device, All };
    QCoro::Task<bool> loadContactPage(ListKind kind, bool loadMore, bool keepRows);
    QString contactListAddress(ListKind kind, int page, int pageSize) const;
    QCoro::Task<ActionResult> fetchOptions(bool callStatus);
    QCoro::Task<LoadResult<QList<OptionEntry>>> pagedOptions(bool callStatus, int page, QString search);
    void reloadContactView(const QString &view);
    void patchCachedContacts(qint64 contactId, const ContactData::Changes &changes);
    void removeContacts(const QList<qint64> &ids, int allCountDrop);

    ApiService m_api;
    NewestLoad m_selfDetailLoads;
    ContactFilterController m_manualFilter;
    ContactFilterController m_deviceFilter;
    ContactFilterController m_allFilter;
    QStringList m_contactSources;
    // One per list: a first page supersedes every load of its list that
    // runs (a search typed while a page loads is loaded), and the answer of
    // a superseded load is dropped.
    NewestLoad m_manualLoads;
    NewestLoad m_deviceLoads;
    NewestLoad m_allLoads;
    platform::Timer m_searchDebounce;
    QPointer<QScrollBar> m_scrollBar;
    NewestLoad m_industriesLoad;
};
