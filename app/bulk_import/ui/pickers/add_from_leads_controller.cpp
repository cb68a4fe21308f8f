/*
 * Loads the whole lead list, filters it locally by the search text and hands chosen leads as JSON
 * objects to the callback given at construction. A lead's id enters addedIds only after a
 * successful hand-over, so a failed one can be tried again. Each coroutine that touches members
 * after a wait first tests a weak pointer, because the controller may be destroyed in the
 * meantime.
 */
#include "app/bulk_import/ui/pickers/add_from_leads_controller.h"

#include "app/bulk_import/ui/pickers/picker_parts.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"

#include "platform/json/ordered_json.h"
#include "platform/log/logger.h"

#include <QJsonArray>
#include <QPointer>

#include <exception>

using namespace Qt::StringLiterals;

AddFromLeadsController::AddFromLeadsController(ContactImportCallback onImport, QObject *parent)
    : Controller(parent)
    , m_onImport(std::move(onImport))
{
}

AddFromLeadsController::~AddFromLeadsController() = default;

void AddFromLeadsController::onInit()
{
    fetchLeads();
}

QCoro::Task<void> AddFromLeadsController::fetchLeads()
{
    // "Retry" while a load runs waits for that one.
    if (m_loads.isRunning())
        co_return;
    QPointer<AddFromLeadsController> alive(this);
    const NewestLoad::Ticket load = m_loads.begin(isLoading);
    errorText.set(std::nullopt);
    const ApiResponse response = co_await ApiService().getRequest(ApiPath::getRecords() + u"all=true"_s, true);
    // A load that is no longer current leaves without calling finish, so it changes neither the
    // leads nor the loading flag of a newer one.
    if (!alive || !m_loads.isCurrent(load))
        co_return;
    if (response.statusCode != 200) {
        errorText.set(u"Failed to load leads"_s);
    } else {
        // An unreadable body throws before assignAll runs, so leads from an earlier load stay in
        // place beside the error.
        try {
            leads.assignAll(LeadsModel::fromBody(response.body).results);
        } catch (const std::exception &) {
            platform::log::warning(u"AddFromLeads"_s, u"lead list answer unreadable"_s);
            errorText.set(u"Failed to load leads"_s);
        }
    }
    m_loads.finish(load, isLoading);
}

QList<Lead> AddFromLeadsController::filtered() const
{
    const QString query = searchQuery().toLower();
    if (query.isEmpty())
        return leads();
    QList<Lead> out;
    for (const Lead &lead : leads()) {
        // The names are joined before matching, so "ann le" finds Ann Lee; email and company are
        // matched separately.
        if ((lead.name + u' ' + lead.lastName).toLower().contains(query) || lead.email.toLower().contains(query)
            || lead.company.toLower().contains(query))
            out.append(lead);
    }
    return out;
}

void AddFromLeadsController::toggleSelect(qint64 id)
{
    // removeOne returns false when the id was not selected, and only then is it added, so toggling
    // never stores an id twice.
    if (!selectedIds.removeOne(id))
        selectedIds.add(id);
}

void AddFromLeadsController::clearSelected()
{
    selectedIds.clear();
}

QString AddFromLeadsController::fullName(const Lead &lead)
{
    // Trimming drops the joining space when one part is empty: no first name and "Lee" gives
    // "Lee", not " Lee".
    return (lead.name + u' ' + lead.lastName).trimmed();
}

QString AddFromLeadsController::initials(const Lead &lead)
{
    return person_import::initials(fullName(lead));
}

QJsonObject AddFromLeadsController::toPayload(const Lead &lead)
{
    return platform::OrderedJsonObject{
        {u"name", fullName(lead)},
        {u"email", lead.email},
        {u"title", lead.seniority},
        {u"company_name", lead.company},
        {u"linkedin_url", lead.personLinkedinUrl},
        {u"website", lead.website},
    }.toJsonObject();
}

namespace {

// Runs the callback; false when it is missing or fails (its owner reports).
QCoro::Task<bool> addFromLeadsHandOver(ContactImportCallback callback, QJsonArray payloads)
{
    // Callback and payloads are taken by value, so the coroutine owns them even if the controller
    // goes during the wait.
    if (!callback)
        co_return false;
    try {
        co_await callback(std::move(payloads));
    } catch (const std::exception &) {
        co_return false;
    }
    co_return true;
}

} // namespace

QCoro::Task<void> AddFromLeadsController::addLead(Lead lead)
{
    const qint64 id = lead.id;
    // A second tap during the hand-over, or after a successful one, must not send the lead again.
    if (addingIds().contains(id) || addedIds().contains(id))
        co_return;
    QPointer<AddFromLeadsController> alive(this);
    addingIds.add(id);
    QJsonArray payloads;
    payloads.append(toPayload(lead));
    const bool handed = co_await addFromLeadsHandOver(m_onImport, payloads);
    if (!alive)
        co_return;
    // Cleared on failure as well, otherwise the check at the top would block another try.
    addingIds.removeOne(id);
    if (handed)
        addedIds.add(id);
}

QCoro::Task<void> AddFromLeadsController::addSelected()
{
    if (isAddingSelected() || selectedIds.isEmpty())
        co_return;
    QList<Lead> taken = filtered();
    // With leads 1, 2 and 3 selected and 2 already added, only 1 and 3 are taken.
    taken.removeIf([this](const Lead &lead) { return !selectedIds().contains(lead.id) || addedIds().contains(lead.id); });
    if (taken.isEmpty())
        co_return;
    QPointer<AddFromLeadsController> alive(this);
    isAddingSelected.set(true);
    QJsonArray payloads;
    for (const Lead &lead : taken)
        payloads.append(toPayload(lead));
    const bool handed = co_await addFromLeadsHandOver(m_onImport, payloads);
    if (!alive)
        co_return;
    // The batch goes out in one call and is marked as a unit; on failure the selection stays for
    // another try.
    if (handed) {
        for (const Lead &lead : taken)
            addedIds.add(lead.id);
        selectedIds.clear();
    }
    isAddingSelected.set(false);
}
