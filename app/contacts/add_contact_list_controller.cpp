/*
 * Offers master contacts for adding to an outreach list and hands the chosen ones over as JSON
 * payloads. The rows come from a MasterContactsController that onInit finds in the locator or puts
 * there. addContact and addSelected both build payloads and await importPayloads, which goes to
 * the page's callback if there is one and otherwise to the shared OutreachImportHook. Both mark
 * the work as running before the await, and afterwards check that the controller still exists
 * before touching its lists.
 */
#include "app/contacts/add_contact_list_controller.h"

#include "app/core/user_messages.h"
#include "platform/json/json_read.h"
#include "platform/json/ordered_json.h"
#include "platform/locator/locator.h"

#include <QJsonDocument>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

QJsonArray payloadsOf(const QList<ContactData> &contacts)
{
    QJsonArray out;
    for (const ContactData &contact : contacts)
        out.append(AddContactListController::toPayload(contact));
    return out;
}

} // namespace

bool OutreachImportHook::succeeded(const std::optional<QJsonObject> &answer)
{
    // No answer means the request failed, was refused or had no hook to go to, so it must not pass
    // as an answer without errors.
    if (!answer)
        return false;
    const QJsonValue errors = answer->value(u"errors");
    if (errors.isNull() || errors.isUndefined())
        return true;
    // Anything else under `errors` counts as failure, even an empty object: {"errors": []}
    // succeeds, {"errors": {}} does not.
    return errors.isArray() && errors.toArray().isEmpty();
}

OutreachImportHook &OutreachImportHook::current()
{
    // One instance serves the whole process. It is handed out by mutable reference so that the
    // outreach feature can set importContacts on it.
    static OutreachImportHook hook;
    return hook;
}

AddContactListController::AddContactListController(ContactImportCallback onImport, QObject *parent)
    : Controller(parent)
    , m_onImport(std::move(onImport))
{
}

AddContactListController::~AddContactListController() = default;

void AddContactListController::onInit()
{
    auto &locator = platform::Locator::instance();
    m_contacts = locator.tryFind<MasterContactsController>();
    if (!m_contacts) {
        // Its start loads the first page; asking again would only supersede
        // that load with the same one.
        m_ownsContacts = locator.put(std::make_unique<MasterContactsController>());
        m_contacts = locator.tryFind<MasterContactsController>();
    } else {
        // A controller that was already registered is asked to load again and stays registered
        // when this page closes, because m_ownsContacts remains false.
        m_contacts->fetchMasterContacts();
    }
}

void AddContactListController::onClose()
{
    // Removing a controller this page did not put there would take it away from its other users.
    if (m_ownsContacts)
        platform::Locator::instance().remove<MasterContactsController>();
}

QString AddContactListController::fullName(const ContactData &contact)
{
    return (contact.name + u' ' + contact.lastName).trimmed();
}

QString AddContactListController::initials(const ContactData &contact)
{
    return initialsOf(fullName(contact));
}

QString AddContactListController::initialsOf(const QString &fullName)
{
    // Skipping empty parts keeps doubled or outer spaces from counting as words: "ada  mary king"
    // gives "ada", "mary", "king" and so "AM".
    const QStringList parts = fullName.split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return u"?"_s;
    QString out = parts.at(0).left(1);
    if (parts.size() > 1)
        out += parts.at(1).left(1);
    return out.toUpper();
}

// The optional fields are sent as empty texts when absent, so the payload has its six keys for any
// contact.
QJsonObject AddContactListController::toPayload(const ContactData &contact)
{
    // QJsonObject sorts its keys; the ordered builder keeps the payload's order
    // when it is written out.
    return platform::OrderedJsonObject{
        {u"name", fullName(contact)},
        {u"email", contact.email},
        {u"title", contact.title},
        {u"company_name", contact.businessName.value_or(QString())},
        {u"linkedin_url", contact.personLinkedinUrl.value_or(QString())},
        {u"website", contact.websiteUrl.value_or(QString())},
    }.toJsonObject();
}

QList<ContactData> AddContactListController::visibleContacts() const
{
    if (!m_contacts)
        return {};
    // This is a copy, so dropping rows below leaves the shared controller's list as it is.
    QList<ContactData> rows = m_contacts->contacts.values();
    if (!showAll())
        rows.removeIf([](const ContactData &row) { return row.email.isEmpty(); });
    return rows;
}

void AddContactListController::loadMore()
{
    if (m_contacts)
        m_contacts->fetchMasterContacts(true);
}

void AddContactListController::toggleSelect(qint64 id)
{
    // removeOne tells whether the id was there, so a second toggle undoes the first and no id is
    // entered twice.
    if (!selectedIds.removeOne(id))
        selectedIds.add(id);
}

void AddContactListController::clearSelected()
{
    selectedIds.clear();
}

QCoro::Task<AddContactListController::ImportOutcome> AddContactListController::importPayloads(QJsonArray payloads)
{
    ImportOutcome outcome;
    if (m_onImport) {
        outcome.viaCallback = true;
        outcome.imported = true;
        try {
            // A std::exception from the callback becomes imported = false here, so the callers
            // need no handler of their own and can still reset their busy marks.
            co_await m_onImport(payloads);
        } catch (const std::exception &) {
            outcome.imported = false; // the callback's owner reports
        }
        co_return outcome;
    }
    // With no hook set the answer stays empty, which succeeded() counts as a failure.
    if (const auto &importContacts = OutreachImportHook::current().importContacts)
        outcome.answer = co_await importContacts(payloads);
    co_return outcome;
}

QCoro::Task<void> AddContactListController::addContact(ContactData contact)
{
    const qint64 id = contact.id;
    if (addingIds().contains(id) || addedIds().contains(id))
        co_return;
    QPointer<AddContactListController> alive(this);
    // Entered before the first suspension, so that a second press for the same contact returns at
    // the check above while this one is running.
    addingIds.add(id);
    QJsonArray payloads;
    payloads.append(toPayload(contact));
    auto importing = importPayloads(payloads);
    const ImportOutcome outcome = co_await importing;
    // The controller may be destroyed during the await; its lists must not be touched then.
    if (!alive)
        co_return;
    addingIds.removeOne(id);
    if (outcome.viaCallback) {
        if (outcome.imported)
            addedIds.add(id);
        co_return;
    }
    if (OutreachImportHook::succeeded(outcome.answer)) {
        addedIds.add(id);
        const QString name = fullName(contact);
        // A contact without any name is announced as "Contact added".
        UserMessages::show((name.isEmpty() ? u"Contact"_s : name) + u" added"_s, MessageKind::Success);
    } else {
        UserMessages::show(u"Failed to add contact"_s, MessageKind::Failed);
    }
}

QCoro::Task<void> AddContactListController::addSelected()
{
    if (isAdding() || selectedIds.isEmpty())
        co_return;
    QList<ContactData> candidates = visibleContacts();
    // Selected ids are matched against the visible rows. With 3, 5 and 8 selected, 5 already added
    // and 8 not visible, just 3 is sent.
    candidates.removeIf([this](const ContactData &row) {
        return !selectedIds().contains(row.id) || addedIds().contains(row.id);
    });
    if (candidates.isEmpty())
        co_return;
    QPointer<AddContactListController> alive(this);
    isAdding.set(true);
    const QJsonArray payloads = payloadsOf(candidates);
    auto importing = importPayloads(payloads);
    const ImportOutcome outcome = co_await importing;
    if (!alive)
        co_return;
    if (outcome.viaCallback) {
        if (outcome.imported) {
            for (const ContactData &row : candidates)
                addedIds.add(row.id);
        }
        selectedIds.clear();
        isAdding.set(false);
        co_return;
    }
    const std::optional<QJsonObject> &answer = outcome.answer;
    const bool succeeded = OutreachImportHook::succeeded(answer);
    const QJsonValue people = answer ? answer->value(u"people") : QJsonValue();
    const auto counted = platform::json::integerValue(people);
    // The server's number wins over the number sent: five sent and `people` 3 reads "3 contacts
    // added", while an answer without a usable `people` reads "5 contacts added".
    const qint64 count = counted ? *counted : (succeeded ? candidates.size() : 0);
    // A successful import took every person sent (the count may be lower
    // where the workspace held some already): all are marked added, so that
    // a second press cannot send them again.
    if (succeeded) {
        for (const ContactData &row : candidates)
            addedIds.add(row.id);
    }
    selectedIds.clear();
    isAdding.set(false);
    if (succeeded) {
        UserMessages::show(u"%1 contact%2 added"_s.arg(QString::number(count),
                                                       count == 1 ? u""_s : u"s"_s), MessageKind::Success);
    } else {
        UserMessages::show(u"Failed to add contacts"_s, MessageKind::Failed);
    }
}
