/*
 * Drives the screen of saved contact lists and the screen of one list's records. Both follow the
 * same pattern: a coroutine marks the load as begun, awaits the service, checks that the
 * controller still exists and only then writes to the observable fields. On the lists screen a
 * search goes back to the server after a pause in typing; on the detail screen it filters the
 * records already loaded. Deleting lists and changing a call field also reach other parts of the
 * application through ContactListHooks, whose functions may be unset and are tested before use.
 */
#include "app/contacts/contact_list_controller.h"
#include "platform/clock/debounce.h"

#include "app/contacts/contact_page_loads.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/paged_loads.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"

#include <QPointer>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

// The text form of a raised error, as the screens show it.
QString errorText(const std::exception &error)
{
    // A failed request for the lists reads "Exception: Failed to load contact lists: 500".
    return u"Exception: "_s + QString::fromUtf8(error.what());
}

} // namespace

// Returns the one shared instance, created on first use, by mutable reference, so a hook assigned
// through it is seen by both controllers.
ContactListHooks &ContactListHooks::current()
{
    static ContactListHooks hooks;
    return hooks;
}

// ---- ContactListController --------------------------------------------------

ContactListController::ContactListController(QObject *parent)
    : SearchedListController(parent)
{
    // The returned task is dropped, but a QCoro task starts at once and runs on without its
    // handle. It can therefore outlive the controller, hence the QPointer check in
    // fetchContactLists().
    platform::makeDebounce(m_searchDebounce, kSearchDebounce, [this] { fetchContactLists(); });
}

ContactListController::~ContactListController() = default;

ContactListController &ContactListController::findOrPut()
{
    auto &locator = platform::Locator::instance();
    if (auto *existing = locator.tryFind<ContactListController>())
        return *existing;
    locator.put(std::make_unique<ContactListController>());
    return locator.find<ContactListController>();
}

void ContactListController::onInit()
{
    fetchContactLists();
    // The watcher only restarts the timer, so quick typing leads to one request for the final text
    // and not one per letter.
    searchQuery.watch(this, [this] { m_searchDebounce.start(); });
}

QCoro::Task<void> ContactListController::fetchContactLists(bool loadMore)
{
    const ContactPagedRows<ContactList> tab = pagedRows(contactLists);
    // An empty result means that no load is to start now, and no field may be touched.
    const auto started = beginContactPageLoad(tab, loadMore);
    if (!started)
        co_return;
    const PagedLoads::Load load = *started;
    QPointer<ContactListController> alive(this);
    // Success fills `page` and failure fills `error`, so both paths meet at one lifetime check
    // before the result is written.
    std::optional<ContactListResponse> page;
    QString error;
    try {
        page = co_await m_service.fetchContactLists(currentPage(), searchQuery());
    } catch (const std::exception &e) {
        error = errorText(e);
    }
    if (!alive)
        co_return;
    endContactPageLoad(tab, load, page, error, ContactListService::kPageSize, u"contact lists"_s);
}

void ContactListController::onSearchChanged(const QString &text)
{
    // No request is made here; the watcher set in onInit() reacts to the change.
    searchQuery.set(text);
}

void ContactListController::toggleListSelection(qint64 id)
{
    toggleSelected(selectedIds, id);
}

void ContactListController::clearSelection()
{
    selectedIds.clear();
}

QCoro::Task<ActionResult> ContactListController::deleteSelectedLists()
{
    // Together with the flag set below, before the first suspension, this turns away a second call
    // while deletes are running.
    if (isDeleting())
        co_return deleteAlreadyRunning();
    if (selectedIds.isEmpty())
        co_return ActionResult::done();
    QPointer<ContactListController> alive(this);
    isDeleting.set(true);
    // A copy is needed because the callback below removes ids from selectedIds while the run is
    // still going through them.
    const QList<qint64> ids = selectedIds.values();
    auto deleting = deleteEach(
        this, ids, [](qint64 id) { return ApiService().deleteRequest(ApiPath::getContactListById(id)); },
        &ApiResponse::isSuccess, [this](qint64 id) {
            // Applied per deleted list, so the screen follows the progress. With 45 lists in total
            // and two of three deletes succeeding, the total ends at 43 and one id stays selected.
            QList<ContactList> rows = contactLists.values();
            rows.removeIf([id](const ContactList &list) { return list.id == id; });
            contactLists.assignAll(rows);
            selectedIds.removeOne(id);
            totalCount.set(totalCount() - 1);
        });
    const DeleteEachOutcome outcome = co_await deleting;
    // `outcome` lives in the coroutine, so it can still be returned when the controller is gone;
    // the fields cannot be touched.
    if (!alive)
        co_return outcome.result();
    // Nothing changed on the server, so the contacts need no refresh.
    if (outcome.deleted == 0) {
        isDeleting.set(false);
        co_return outcome.result();
    }
    // Only the deleted lists went from the page and the selection: a list
    // whose delete failed still exists on the server, so it stays, selected
    // for another try.
    if (const auto &refresh = ContactListHooks::current().refreshContacts)
        refresh();
    isDeleting.set(false);
    co_return outcome.result();
}

// ---- ContactListDetailController ---------------------------------------------

QCoro::Task<void> ContactListDetailController::fetchContactListDetail(qint64 id)
{
    QPointer<ContactListDetailController> alive(this);
    // The ticket tells this load from later ones, so a slow answer for a list opened earlier
    // cannot replace a newer one.
    const NewestLoad::Ticket load = m_load.begin(isLoading);
    errorMessage.set(QString());
    std::optional<ContactListDetail> detail;
    QString error;
    try {
        detail = co_await m_service.fetchContactListById(id);
    } catch (const std::exception &e) {
        error = errorText(e);
    }
    if (!alive)
        co_return;
    // A load begun since (a refresh, another list) owns the fields.
    if (!m_load.isCurrent(load)) {
        m_load.finish(load, isLoading);
        co_return;
    }
    if (detail) {
        // The records are copied out before `detail` is moved below. This full copy is what
        // applyFilter() searches, so narrowing the view loses nothing.
        m_loadedRecords = detail->listRecords;
        records.assignAll(m_loadedRecords);
        contactListDetail.set(std::move(detail));
        loadError.set(std::nullopt);
    } else {
        // After a failure only the error fields change; a detail loaded earlier and its records
        // stay.
        errorMessage.set(u"Error loading contact list: "_s + error);
        loadError.set(error);
    }
    m_load.finish(load, isLoading);
}

void ContactListDetailController::onSearchChanged(const QString &text)
{
    searchQuery.set(text);
    applyFilter();
}

void ContactListDetailController::applyFilter()
{
    if (!contactListDetail()) {
        records.clear();
        return;
    }
    // Case and outer blanks are ignored: " ANA " becomes "ana" and matches "Diana". A search of
    // blanks alone shows the full list.
    const QString needle = searchQuery().toLower().trimmed();
    const QList<ContactListRecord> &all = m_loadedRecords;
    if (needle.isEmpty()) {
        records.assignAll(all);
        return;
    }
    QList<ContactListRecord> hits;
    for (const ContactListRecord &record : all) {
        // A record without contact data has nothing to search, so it shows only while the search
        // is empty.
        if (!record.recordData)
            continue;
        const ContactRecordData &data = *record.recordData;
        for (const auto *field : {&data.name, &data.email, &data.phone, &data.title}) {
            if (field->value_or(QString()).toLower().contains(needle)) {
                hits.append(record);
                // One matching field is enough; going on would list the record once per match.
                break;
            }
        }
    }
    records.assignAll(hits);
}

// Shows the new value at once, then sends it, and puts the old one back if it was not accepted.
QCoro::Task<void> ContactListDetailController::updateRecordCallField(qint64 listRecordId, qint64 contactId,
                                                                     QString value, bool isCallStatus)
{
    QPointer<ContactListDetailController> self(this);
    std::optional<ContactRecordData> before;
    // Changes both the shown records and the full copy. Without the second, the next search would
    // bring the old value back; a record hidden by the current search is found only there.
    const auto patch = [&](const std::function<ContactRecordData(const ContactRecordData &)> &change) {
        QList<ContactListRecord> shown = records.values();
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (shown[i].id != listRecordId)
                continue;
            if (shown[i].recordData) {
                shown[i] = shown[i].copyWith(change(*shown[i].recordData));
                records.assignAll(shown);
            }
            break;
        }
        // The loaded list's own records take the change too, without a
        // change notice of the list: the shown records already carry it.
        for (ContactListRecord &record : m_loadedRecords) {
            if (record.id != listRecordId)
                continue;
            if (record.recordData)
                record = record.copyWith(change(*record.recordData));
            break;
        }
    };
    patch([&](const ContactRecordData &data) {
        // Saved before the change. It stays unset when the record is missing or has no contact
        // data, and then there is nothing to restore.
        before = data;
        return isCallStatus ? data.copyWith(std::nullopt, value) : data.copyWith(value, std::nullopt);
    });
    // With no hook set this stays false, so the change is undone as if it had been refused.
    bool sent = false;
    if (const auto &send = ContactListHooks::current().updateContactStatus)
        sent = co_await send(contactId, value, isCallStatus);
    if (sent || !self || !before)
        co_return;
    // Not taken: the record shows its value as stored again, an empty one
    // included (copyWith leaves a field it is given no value for).
    const ContactRecordData stored = *before;
    // Only the edited field is put back, on top of the current data. If a status change is refused
    // while a remark was edited in the meantime, the new remark survives.
    patch([&](const ContactRecordData &data) {
        ContactRecordData restored = data;
        if (isCallStatus)
            restored.callStatus = stored.callStatus;
        else
            restored.callRemark = stored.callRemark;
        return restored;
    });
}
