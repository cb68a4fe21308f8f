// HomeController: the three contact lists, the device contact book and the
// actions on contacts.
#include "app/home/controller/home_controller.h"

#include "app/core/api_path.h"
#include "app/core/auth_controller.h"
#include "app/core/box_store.h"
#include "app/core/env_settings.h"
#include "app/core/shared_pref.h"
#include "app/core/user_messages.h"
#include "app/home/controller/contact_book.h"
#include "app/leads/leads_controller.h"
#include "app/lists/table/dt_load_error.h"

#include "platform/json/json_read.h"
#include "platform/json/ordered_json.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/plugins/permissions_plugin.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/stores/key_value_store.h"
#include "platform/url/query.h"

#include <QJsonDocument>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

QString homeControllerContactsDescribe(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

void tellFailed(const QString &text)
{
    UserMessages::show(text, MessageKind::Failed);
}

void tellSuccess(const QString &text)
{
    UserMessages::show(text, MessageKind::Success);
}

// The server's `detail` text of a failed answer; empty when it has none.
QString detailOf(const QByteArray &body)
{
    const std::optional<QJsonObject> object = platform::json::parseObject(body);
    return object ? platform::json::string(*object, {u"detail"}) : QString();
}

// A short description of a refused answer for the user: the status and the
// server's own message, never the raw body.
QString refusalText(const ApiResponse &response)
{
    const std::optional<QJsonObject> object = platform::json::parseObject(response.body);
    const QString reason = object ? platform::json::string(*object, {u"detail", u"message"}) : QString();
    return reason.isEmpty() ? QString::number(response.statusCode)
                            : QString::number(response.statusCode) + u'\n' + reason;
}

QList<qint64> distinct(const QList<qint64> &ids)
{
    QList<qint64> out;
    QSet<qint64> seen;
    for (const qint64 id : ids) {
        if (!seen.contains(id)) {
            seen.insert(id);
            out.append(id);
        }
    }
    return out;
}

} // namespace

// ---- Loading a list ----------------------------------------------------------

QString HomeController::contactListAddress(ListKind kind, int page, int pageSize) const
{
    const QString search = searchQuery();
    QString address = ApiPath::getContactData() + u"page="_s + QString::number(page) + u"&page_size="_s
        + QString::number(pageSize);
    if (!search.isEmpty())
        address += u"&search="_s + platform::url::componentEncode(search);
    const ContactFilterController &filter =
        kind == ListKind::Manual ? m_manualFilter : (kind == ListKind::Device ? m_deviceFilter : m_allFilter);
    address += filter.generateFilterParams();
    address += u"&ordering=-createdAt&all=false"_s;
    if (kind == ListKind::Manual)
        address += u"&source_not_in=Mobile"_s;
    else if (kind == ListKind::Device)
        address += u"&source=Mobile"_s;
    return address;
}

QCoro::Task<bool> HomeController::getManualContacts(bool loadMore)
{
    auto loading = loadContactPage(ListKind::Manual, loadMore, false);
    co_return co_await loading;
}

QCoro::Task<bool> HomeController::getDeviceContacts(bool loadMore)
{
    auto loading = loadContactPage(ListKind::Device, loadMore, false);
    co_return co_await loading;
}

void HomeController::ensureContactData()
{
    if (allContacts.isEmpty() && !isAllContactsLoading())
        [[maybe_unused]] auto loading = getContactData();
}

QCoro::Task<bool> HomeController::getContactData(ContactPageLoad load)
{
    auto loading = loadContactPage(ListKind::All, load.loadMore, load.isRefresh);
    co_return co_await loading;
}

QCoro::Task<bool> HomeController::loadContactPage(ListKind kind, bool loadMore, bool keepRows)
{
    QPointer<HomeController> self(this);
    platform::RxList<ContactData> &rows =
        kind == ListKind::Manual ? manualContacts : (kind == ListKind::Device ? deviceContacts : allContacts);
    platform::RxInt &count =
        kind == ListKind::Manual ? manualContactsCount : (kind == ListKind::Device ? deviceContactsCount : allContactsCount);
    platform::RxInt &page =
        kind == ListKind::Manual ? manualContactsPage : (kind == ListKind::Device ? deviceContactsPage : allContactsPage);
    platform::RxBool &hasMore = kind == ListKind::Manual
        ? manualContactsHasMore
        : (kind == ListKind::Device ? deviceContactsHasMore : allContactsHasMore);
    NewestLoad &loads = kind == ListKind::Manual ? m_manualLoads : (kind == ListKind::Device ? m_deviceLoads : m_allLoads);
    const int pageSize = kind == ListKind::All ? std::max(1, allContactsPageSize()) : kPageSize;

    // Flags that say a load of this list runs.
    const auto setRunning = [&](bool running) {
        switch (kind) {
        case ListKind::Manual:
            isManualContactsLoading.set(running);
            break;
        case ListKind::Device:
            isDeviceContactsLoading.set(running);
            break;
        case ListKind::All:
            if (running && loadMore) {
                isAllContactsLoadingMore.set(true);
            } else if (running) {
                isLoading.set(true);
                isAllContactsLoading.set(true);
            } else {
                isLoading.set(false);
                isAllContactsLoading.set(false);
                isAllContactsLoadingMore.set(false);
            }
            break;
        }
    };

    // A load supersedes every load of the list still running: a first page
    // starts the list over, a next page (a page chosen in the footer) replaces it.
    const NewestLoad::Ticket ticket = loads.begin(loadMore ? 1 : 0);
    if (!loadMore) {
        page.set(1);
        hasMore.set(true);
        if (!keepRows)
            rows.clear();
    }
    setRunning(true);

    bool read = false;
    std::optional<QString> failure;
    try {
        const QString address = contactListAddress(kind, page(), pageSize);
        auto request = m_api.getRequest(address, true);
        const ApiResponse response = co_await request;
        if (!self)
            co_return false;
        if (!loads.isCurrent(ticket)) {
            // A newer load asked meanwhile; its answer is the one to show.
            co_return false;
        }
        if (response.statusCode == 200 || response.statusCode == 201) {
            const std::optional<StoredRecord> body = StoredRecord::fromResponse(response);
            if (!body)
                throw std::invalid_argument("the answer is not a JSON object");
            const ContactModel model = ContactModel::fromJson(*body);
            count.set(model.count);
            if (loadMore)
                rows.addAll(model.results);
            else
                rows.assignAll(model.results);
            hasMore.set(model.results.size() >= pageSize);
            read = true;
        } else {
            failure = loadFailureReason(response);
            if (kind == ListKind::Manual)
                tellFailed(u"Failed to fetch contacts: "_s + refusalText(response));
            else
                platform::log::debug(kind == ListKind::Device ? u"Error fetching device contacts: "
                                                              : u"Error fetching contacts: ",
                                     u"status "_s + QString::number(response.statusCode));
        }
    } catch (const std::exception &error) {
        failure = loadFailureReason(ApiResponse{}, true);
        if (kind == ListKind::Manual)
            tellFailed(u"An error occurred: "_s + homeControllerContactsDescribe(error));
        else
            platform::log::debug(kind == ListKind::Device ? u"Error fetching device contacts: " : u"Error fetching contacts: ",
                                 homeControllerContactsDescribe(error));
    }
    if (self && loads.isCurrent(ticket)) {
        if (kind == ListKind::All)
            allContactsLoadError.set(failure);
        setRunning(false);
        loads.finish(ticket);
    }
    co_return read;
}

QCoro::Task<void> HomeController::loadMoreContacts()
{
    if (isAllContactsLoadingMore() || !allContactsHasMore())
        co_return;
    allContactsPage.set(allContactsPage() + 1);
    auto loading = getContactData({.loadMore = true});
    co_await loading;
}

void HomeController::attachContactScrollBar(QScrollBar *bar)
{
    if (m_scrollBar)
        m_scrollBar->disconnect(this);
    m_scrollBar = bar;
    if (!bar)
        return;
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_scrollBar && m_scrollBar->maximum() > 0 && value == m_scrollBar->maximum())
            [[maybe_unused]] auto loading = loadMoreContacts();
    });
}

void HomeController::reloadContactView(const QString &view)
{
    const HomeNeighbours &neighbours = HomeNeighbours::current();
    if (view == u"Manual") {
        [[maybe_unused]] auto loading = getManualContacts();
    } else if (view == u"Device") {
        [[maybe_unused]] auto loading = getDeviceContacts();
    } else if (view == u"My Contacts") {
        if (neighbours.fetchMyContacts)
            neighbours.fetchMyContacts();
    } else if (view == u"Contact Lists") {
        if (neighbours.fetchContactLists)
            neighbours.fetchContactLists();
    } else {
        [[maybe_unused]] auto loading = getContactData();
    }
}

void HomeController::refreshContacts()
{
    try {
        reloadContactView(currentContactView());
    } catch (const std::exception &error) {
        platform::log::debug(u"refreshContacts error: ", homeControllerContactsDescribe(error));
    }
}

void HomeController::clearAllContactFilters()
{
    m_allFilter.clear();
    [[maybe_unused]] auto loading = getContactData();
}

// ---- The device contact book ------------------------------------------------

QCoro::Task<void> HomeController::requestContactBook()
{
    QPointer<HomeController> self(this);
    platform::PermissionStatus status = platform::PermissionStatus::Denied;
    bool known = true;
    try {
        auto &permissions = platform::PluginRegistry::current().get<platform::PermissionsPlugin>();
        auto reading = permissions.status(platform::Permission::Contacts);
        status = co_await reading;
        if (status != platform::PermissionStatus::Granted && status != platform::PermissionStatus::PermanentlyDenied) {
            auto asking = permissions.request(platform::Permission::Contacts);
            status = co_await asking;
        }
    } catch (const std::exception &error) {
        platform::log::debug(u"contact permission error: ", homeControllerContactsDescribe(error));
        known = false;
    }
    if (!self)
        co_return;
    if (known && status == platform::PermissionStatus::Granted) {
        auto reading = fetchContacts();
        co_await reading;
        co_return;
    }
    QString text = u"Unknown permission error"_s;
    if (known && status == platform::PermissionStatus::Denied)
        text = u"Access to contact data denied"_s;
    else if (known && status == platform::PermissionStatus::PermanentlyDenied)
        text = u"Permission permanently denied. Please enable it in settings."_s;
    errorMessage.set(text);
    tellFailed(text);
    isLoading.set(false);
}

QCoro::Task<void> HomeController::fetchContacts()
{
    QPointer<HomeController> self(this);
    try {
        auto reading = platform::PluginRegistry::current().get<platform::DeviceContactsPlugin>().contacts(true);
        QList<platform::DeviceContact> entries = co_await reading;
        if (!self)
            co_return;
        contactBook.assignAll(ContactBook::sortedForDisplay(std::move(entries)));
        if (!contactBook.isEmpty())
            [[maybe_unused]] auto syncing = callContactSync();
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        const QString text = u"Failed to load contacts: "_s + homeControllerContactsDescribe(error);
        errorMessage.set(text);
        tellFailed(text);
    }
    if (self)
        isLoading.set(false);
}

QCoro::Task<bool> HomeController::callContactSync()
{
    QPointer<HomeController> self(this);
    if (SharedPref::readString(PrefKeys::userAccessTokenKey).isEmpty())
        co_return false;
    const QList<ContactUploadEntry> entries = ContactBook::uploadEntries(contactBook());
    const QString hash = ContactBook::hash(entries);
    platform::KeyValueStore &box = BoxStore::store();
    if (box.getString(BoxKeys::contactHash).value_or(QString()) == hash)
        co_return false;

    try {
        const QString address = EnvSettings::baseUrl().value_or(QString()) + u"/contacts/create_mobile_contact/"_s;
        const platform::OrderedJsonArray body = ContactBook::uploadArray(entries);
        platform::log::debug(u"callContactSync: ", u"uploading %1 contacts"_s.arg(entries.size()));
        auto request = m_api.postRequest(body, address, true);
        const ApiResponse response = co_await request;
        if (!self)
            co_return false;
        isLoading.set(false);
        if (response.statusCode == 200 || response.statusCode == 201) {
            // Kept only now: a refused upload is tried again at the next read.
            box.setString(BoxKeys::contactHash, hash);
            box.setBool(kContactsSyncedKey, true);
            co_return true;
        }
        if (response.statusCode == 400 || response.statusCode == 401) {
            const QString detail = detailOf(response.body);
            tellFailed(detail.isEmpty() ? u"Authentication failed"_s : detail);
            if (auto *auth = platform::Locator::instance().tryFind<AuthController>())
                [[maybe_unused]] auto refreshing = auth->refreshToken();
            co_return false;
        }
        const QString detail = detailOf(response.body);
        tellFailed(detail.isEmpty() ? u"Server error (%1)"_s.arg(response.statusCode) : detail);
    } catch (const std::exception &error) {
        platform::log::debug(u"callContactSync error: ", homeControllerContactsDescribe(error));
        if (self)
            isLoading.set(false);
    }
    co_return false;
}

// ---- Selection and actions ------------------------------------------------------

void HomeController::toggleContactSelection(qint64 id)
{
    if (selectedContactIds().contains(id))
        selectedContactIds.removeOne(id);
    else
        selectedContactIds.add(id);
}

void HomeController::clearSelection()
{
    selectedContactIds.clear();
    isSelectionMode.set(false);
}

void HomeController::removeContacts(const QList<qint64> &ids, int allCountDrop)
{
    const QSet<qint64> gone(ids.cbegin(), ids.cend());
    const auto isGone = [&gone](const ContactData &row) { return gone.contains(row.id); };
    const qsizetype manualRemoved = manualContacts.removeIf(isGone);
    const qsizetype deviceRemoved = deviceContacts.removeIf(isGone);
    allContacts.removeIf(isGone);
    manualContactsCount.set(std::max(0, manualContactsCount() - int(manualRemoved)));
    deviceContactsCount.set(std::max(0, deviceContactsCount() - int(deviceRemoved)));
    allContactsCount.set(std::max(0, allContactsCount() - allCountDrop));
}

QCoro::Task<bool> HomeController::moveContactsToLeads()
{
    QPointer<HomeController> self(this);
    if (selectedContactIds.isEmpty())
        co_return false;
    const QList<qint64> ids = distinct(selectedContactIds());
    try {
        auto request = contactService.moveToLeads(ids);
        const ApiResponse response = co_await request;
        if (!self)
            co_return false;
        if (response.statusCode != 200 && response.statusCode != 201) {
            const QString detail = detailOf(response.body);
            errorMessage.set(detail.isEmpty() ? u"Failed to move contacts to leads"_s : detail);
            co_return false;
        }
        removeContacts(ids, int(ids.size()));
        selectedContactIds.clear();
        isSelectionMode.set(false);
        errorMessage.set(QString());
        refreshContacts();
        // After the current handler has finished: the moved contacts are leads now.
        QTimer::singleShot(0, this, [] {
            auto *leads = platform::Locator::instance().tryFind<LeadsController>();
            if (leads && !leads->isLoading())
                [[maybe_unused]] auto reloading = leads->fetchLeads();
        });
        co_return true;
    } catch (const std::exception &error) {
        if (self)
            errorMessage.set(homeControllerContactsDescribe(error));
    }
    co_return false;
}

QCoro::Task<ActionResult> HomeController::deleteSelectedContacts()
{
    QPointer<HomeController> self(this);
    if (isDeleting())
        co_return deleteAlreadyRunning();
    if (selectedContactIds.isEmpty())
        co_return ActionResult::done();
    isDeleting.set(true);
    const QList<qint64> ids = distinct(selectedContactIds());

    // The rows go at once; a refused delete puts them back.
    const QList<ContactData> manualBefore = manualContacts();
    const QList<ContactData> deviceBefore = deviceContacts();
    const QList<ContactData> allBefore = allContacts();
    const int manualCountBefore = manualContactsCount();
    const int deviceCountBefore = deviceContactsCount();
    const int allCountBefore = allContactsCount();
    removeContacts(ids, int(ids.size()));

    bool deleted = false;
    QString failure;
    try {
        auto request = contactService.bulkDelete(ids);
        const ApiResponse response = co_await request;
        if (!self)
            co_return ActionResult::of(response);
        if (response.statusCode == 200 || response.statusCode == 204) {
            deleted = true;
        } else {
            const QString detail = detailOf(response.body);
            failure = detail.isEmpty() ? u"Failed to delete contacts"_s : detail;
        }
    } catch (const std::exception &error) {
        failure = homeControllerContactsDescribe(error);
    }
    if (!self)
        co_return deleted ? ActionResult::done() : ActionResult::failed(failure);
    if (deleted) {
        isSelectionMode.set(false);
        errorMessage.set(QString());
    } else {
        manualContacts.assignAll(manualBefore);
        deviceContacts.assignAll(deviceBefore);
        allContacts.assignAll(allBefore);
        manualContactsCount.set(manualCountBefore);
        deviceContactsCount.set(deviceCountBefore);
        allContactsCount.set(allCountBefore);
        errorMessage.set(failure);
        refreshContacts();
    }
    selectedContactIds.clear();
    isDeleting.set(false);
    co_return deleted ? ActionResult::done() : ActionResult::failed(failure);
}

void HomeController::patchCachedContacts(qint64 contactId, const ContactData::Changes &changes)
{
    for (platform::RxList<ContactData> *list : {&allContacts, &manualContacts, &deviceContacts}) {
        const QList<ContactData> &rows = list->values();
        const auto found = std::find_if(rows.cbegin(), rows.cend(), [contactId](const ContactData &row) {
            return row.id == contactId;
        });
        if (found == rows.cend())
            continue;
        QList<ContactData> patched = rows;
        patched[found - rows.cbegin()] = found->copyWith(changes);
        list->assignAll(std::move(patched));
    }
    const HomeNeighbours &neighbours = HomeNeighbours::current();
    if (neighbours.patchMyContact)
        neighbours.patchMyContact(contactId, changes);
    if (neighbours.patchOpenContact)
        neighbours.patchOpenContact(contactId, changes);
}

QCoro::Task<void> HomeController::updateRemark(qint64 contactId, QString remark)
{
    QPointer<HomeController> self(this);
    try {
        auto request = contactService.updateRemark(contactId, remark.trimmed());
        const ApiResponse response = co_await request;
        if (!self)
            co_return;
        if (response.statusCode == 200 || response.statusCode == 201) {
            tellSuccess(u"Remark updated successfully"_s);
            patchCachedContacts(contactId, {.remark = remark});
        } else {
            tellFailed(u"Failed to update remark"_s);
        }
    } catch (const std::exception &error) {
        platform::log::debug(u"updateRemark error: ", homeControllerContactsDescribe(error));
        tellFailed(u"Error updating remark"_s);
    }
}

QCoro::Task<bool> HomeController::updateContactStatus(qint64 contactId, QString value, bool isCallStatus)
{
    QPointer<HomeController> self(this);
    const QString field = isCallStatus ? u"Call Status"_s : u"Call Remark"_s;
    try {
        const std::optional<QString> callStatus = isCallStatus ? std::optional<QString>(value) : std::nullopt;
        const std::optional<QString> callRemark = isCallStatus ? std::nullopt : std::optional<QString>(value);
        auto request = contactService.updateCallStatus(contactId, callStatus, callRemark);
        const ApiResponse response = co_await request;
        if (!self)
            co_return response.statusCode == 200 || response.statusCode == 201;
        if (response.statusCode == 200 || response.statusCode == 201) {
            tellSuccess(field + u" updated!"_s);
            ContactData::Changes changes;
            if (isCallStatus)
                changes.callStatus = value;
            else
                changes.callRemark = value;
            patchCachedContacts(contactId, changes);
            co_return true;
        } else {
            tellFailed(u"Failed to update "_s + field);
        }
    } catch (const std::exception &error) {
        platform::log::debug(u"updateContactStatus error: ", homeControllerContactsDescribe(error));
        tellFailed(u"Error updating "_s + field);
    }
    co_return false;
}
