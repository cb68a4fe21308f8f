// LeadsController: the lead form, its pickers and the allocation of
// partners, companies and contacts.

#include "app/leads/leads_controller.h"

#include "app/core/api_path.h"
#include "app/core/user_messages.h"
#include "app/ui_kit/country_controller.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QHash>
#include <QJsonArray>
#include <QPointer>
#include <QWidget>

using namespace Qt::StringLiterals;
namespace plog = platform::log;

namespace {

// One label per contact, so that a pick names exactly one contact even when
// two share a name.
QStringList contactLabels(const QList<LeadContactOption> &contacts)
{
    QHash<QString, int> uses;
    for (const LeadContactOption &contact : contacts)
        ++uses[contact.name];
    QStringList labels;
    labels.reserve(contacts.size());
    for (const LeadContactOption &contact : contacts) {
        labels.append(uses.value(contact.name) > 1 ? u"%1 (#%2)"_s.arg(contact.name, QString::number(contact.id))
                                                   : contact.name);
    }
    return labels;
}

} // namespace

void LeadsController::initializeCountryCode()
{
    CountryController *country = platform::Locator::instance().tryFind<CountryController>();
    if (!country)
        return;
    // The detected country fills what the form shows, never an edit.
    const auto take = [this](CountryController &source) {
        form.quietly([&] {
            form.phoneDialCode.set(source.dialCode());
            form.selectedCountry.set(source.countryName());
            form.phoneCountry.set(source.countryName());
        });
    };
    if (!country->dialCode().isEmpty()) {
        take(*country);
        return;
    }
    QPointer<CountryController> source(country);
    country->dialCode.watch(this, [this, source, take](const QString &code) {
        if (source && !code.isEmpty() && !form.phoneDialCode())
            take(*source);
    });
}

std::optional<Lead> LeadsController::getLeadById(qint64 id) const
{
    for (const Lead &lead : leads) {
        if (lead.id == id)
            return lead;
    }
    return std::nullopt;
}

void LeadsController::prefillFromLead(const Lead &lead)
{
    const LeadFormSources *sources = LeadFormSources::current();
    form.prefill(lead, sources ? sources->contacts() : QList<LeadContactOption>());
}

void LeadsController::clearLeadForm()
{
    form.clear();
}

QCoro::Task<bool> LeadsController::saveLead(std::optional<qint64> editingId)
{
    if (!editingId)
        co_return co_await createLead(form.buildBody());
    co_return co_await updateLead(*editingId, form.editBody());
}

QCoro::Task<bool> LeadsController::createLead(platform::OrderedJsonObject body)
{
    if (isCreating())
        co_return false;
    QPointer<LeadsController> alive(this);
    isCreating.set(true);
    const ApiResponse response = co_await m_leadService.createLead(std::move(body));
    if (!alive)
        co_return false;
    bool created = false;
    if (response.isTransportError()) {
        errorMessage.set(u"Create lead error: "_s + response.transportError);
    } else if (response.statusCode == 200 || response.statusCode == 201) {
        try {
            const auto object = platform::json::parseObject(response.body);
            if (!object)
                throw std::invalid_argument("the answer is not a lead object");
            leads.insert(0, Lead::fromJson(StoredRecord::fromAnswer(*object)));
            totalCount.set(totalCount() + 1);
            created = true;
        } catch (const std::exception &error) {
            errorMessage.set(u"Create lead error: "_s + QString::fromUtf8(error.what()));
        }
    } else {
        errorMessage.set(u"Failed to create lead (%1)"_s.arg(response.statusCode));
    }
    isCreating.set(false);
    co_return created;
}

QCoro::Task<bool> LeadsController::updateLead(qint64 leadId, edit_body::EditBody body)
{
    if (isUpdating())
        co_return false;
    QPointer<LeadsController> alive(this);
    isUpdating.set(true);
    const ApiResponse response = co_await m_leadService.updateLead(leadId, body);
    if (!alive)
        co_return false;
    bool updated = false;
    if (response.isTransportError()) {
        errorMessage.set(u"Update lead error: "_s + response.transportError);
    } else if (response.isSuccess()) {
        // Any 2xx is an accepted update; the row follows when the answer
        // carries the lead (a 204 carries nothing).
        updated = true;
        form.saved(body, response);
        bool replaced = false;
        if (const auto object = platform::json::parseObject(response.body)) {
            try {
                replaceRow(leadId, Lead::fromJson(StoredRecord::fromAnswer(*object)));
                replaced = true;
            } catch (const std::exception &error) {
                plog::warning(u"updateLead: the answer is not a readable lead: ", QString::fromUtf8(error.what()));
            }
        }
        // Without the lead in the answer the row keeps what was sent, so
        // that the next edit does not put the old values back.
        if (std::optional<Lead> row = getLeadById(leadId); row && !replaced) {
            row->stored = row->stored.updatedBy(body.sentKeys(), response);
            replaceRow(leadId, *row);
        }
    } else {
        errorMessage.set(u"Failed to update lead (%1)"_s.arg(response.statusCode));
    }
    isUpdating.set(false);
    co_return updated;
}

QCoro::Task<void> LeadsController::pickContactMulti(QWidget *context)
{
    if (isPickingContacts())
        co_return;
    QPointer<LeadsController> alive(this);
    isPickingContacts.set(true);
    LeadFormSources *sources = LeadFormSources::current();
    const QList<LeadContactOption> contacts = sources ? sources->contacts() : QList<LeadContactOption>();
    if (contacts.isEmpty()) {
        // A contact list that failed to load is not a list without contacts.
        if (const std::optional<QString> failure = sources ? sources->contactsFailure() : std::nullopt)
            UserMessages::show(u"Could not load contacts: "_s + *failure, MessageKind::Failed);
        else
            UserMessages::showBar(u"No contacts available"_s, 4000, context); // a brief plain bar at the foot
        isPickingContacts.set(false);
        co_return;
    }
    QList<qsizetype> preselected;
    for (qsizetype i = 0; i < contacts.size(); ++i) {
        if (form.selectedContactIds().contains(contacts[i].id))
            preselected.append(i);
    }
    const auto picked = co_await sources->pickMany(context, u"Select Contact"_s, contactLabels(contacts), preselected);
    if (!alive)
        co_return;
    if (picked) {
        QList<LeadContactOption> chosen;
        for (qsizetype index : *picked) {
            if (index >= 0 && index < contacts.size())
                chosen.append(contacts[index]);
        }
        form.setSelectedContacts(chosen);
    }
    isPickingContacts.set(false);
}

QCoro::Task<void> LeadsController::pickCompany(QWidget *context)
{
    LeadFormSources *sources = LeadFormSources::current();
    if (!sources)
        co_return;
    QPointer<LeadsController> alive(this);
    // The page may close while the companies load: its sheet then opens nowhere.
    const QPointer<QWidget> page(context);
    const bool onPage = context != nullptr;
    const QList<LeadCompanyOption> companies = co_await sources->companies();
    if (!alive || (onPage && !page) || !LeadFormSources::current())
        co_return;
    if (companies.isEmpty()) {
        if (const std::optional<QString> failure = LeadFormSources::current()->companiesFailure()) {
            UserMessages::show(*failure, MessageKind::Failed);
            co_return;
        }
    }
    QStringList names;
    for (const LeadCompanyOption &company : companies)
        names.append(company.companyName);
    const auto picked = co_await LeadFormSources::current()->pickOne(page, u"Select Company"_s, names);
    if (!alive || !picked || *picked < 0 || *picked >= companies.size())
        co_return;
    form.selectedCompanyId.set(companies[*picked].id);
    form.selectedCompanyName.set(companies[*picked].companyName);
}

QCoro::Task<ObjectsPage> LeadsController::fetchPartners(int page, QString search)
{
    QString address = ApiPath::getPartners() + u"&all=false&page_size=20&page=%1"_s.arg(page);
    if (!search.isEmpty())
        address += u"&search="_s + platform::url::componentEncode(search);
    const ApiResponse response = co_await ApiService().getRequest(address, true);
    co_return resultObjectsPage(response);
}

QCoro::Task<ActionResult> LeadsController::assignPartnersToLead(qint64 leadId, QList<qint64> partnerIds)
{
    const QList<qint64> leadIds{leadId};
    const ApiResponse response = co_await LeadService().bulkAssignPartners(leadIds, std::move(partnerIds));
    if (response.isTransportError())
        plog::debug(u"Error assigning partners to lead: ", response.transportError);
    co_return ActionResult::of(response);
}

QCoro::Task<ActionResult> LeadsController::unassignPartnerFromLead(qint64 leadId, qint64 partnerId)
{
    const platform::OrderedJsonObject body{{u"lead_id", leadId}, {u"partner_id", partnerId}};
    const ApiResponse response = co_await ApiService().deleteRequest(ApiPath::unassignPartnersFromLead(), body);
    if (response.isTransportError())
        plog::debug(u"Error unassigning partner from lead: ", response.transportError);
    co_return ActionResult::of(response);
}

QCoro::Task<ActionResult> LeadsController::assignCompanyToLead(qint64 companyId, qint64 leadId)
{
    const ApiResponse response = co_await LeadService().assignCompany(companyId, leadId);
    co_return ActionResult::of(response);
}

QCoro::Task<ActionResult> LeadsController::assignContactToLead(qint64 contactId, qint64 leadId)
{
    const ApiResponse response = co_await LeadService().assignContact(contactId, leadId);
    co_return ActionResult::of(response);
}
