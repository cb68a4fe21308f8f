// LeadsController: the details and activity log of the open lead.

#include "app/leads/leads_controller.h"

#include "app/core/api_path.h"
#include "app/core/user_messages.h"
#include "app/leads/lead_json.h"
#include "platform/json/json_read.h"
#include "platform/log/logger.h"

#include <QPointer>

using namespace Qt::StringLiterals;
namespace plog = platform::log;

QCoro::Task<void> LeadsController::fetchLeadById(qint64 leadId)
{
    QPointer<LeadsController> alive(this);
    const RecordLoad::Ticket load = m_detailsLoad.begin(leadId, isLoadingDetails);
    // A void answer leaves every field to the newer load, which also ends
    // the busy flag.
    const auto current = [&] { return alive && m_detailsLoad.isCurrent(load); };
    detailsError.set(QString());

    const ApiResponse response = co_await m_leadService.getLeadById(leadId);
    if (!current())
        co_return;
    std::optional<QJsonObject> lead = response.statusCode == 200 ? platform::json::parseObject(response.body)
                                                                  : std::nullopt;
    if (response.statusCode == 200 && lead) {
        // The lead as the server sent it is what an edit starts from; the
        // linked records are shown beside it, never folded into it.
        const StoredRecord answered = StoredRecord::fromAnswer(*lead);
        std::optional<QJsonObject> companyInfo;
        std::optional<QJsonObject> contactInfo;
        // The linked records, one after the other; a failed lookup still
        // shows the lead, with the problem in detailsError.
        if (const QJsonValue company = lead->value(u"associated_company"); !company.isNull() && !company.isUndefined()) {
            const auto companyId = lead_json::tolerantInteger(company);
            ApiResponse answer;
            if (companyId) {
                answer = co_await ApiService().getRequest(ApiPath::updateCompany(*companyId), true);
                if (!current())
                    co_return;
            }
            const auto body = platform::json::parseObject(answer.body);
            if (answer.statusCode == 200 && body) {
                companyInfo = *body;
            } else if (companyId && answer.statusCode != 200 && !answer.isTransportError()) {
                detailsError.set(u"Failed to load associated company"_s);
            } else {
                plog::debug(u"Company API error: ", companyId ? answer.transportError : u"not a record id"_s);
                detailsError.set(u"Error loading company data"_s);
            }
        }
        if (const QJsonValue contact = lead->value(u"associated_contact"); !contact.isNull() && !contact.isUndefined()) {
            const auto contactId = lead_json::tolerantInteger(contact);
            ApiResponse answer;
            if (contactId) {
                answer = co_await ApiService().getRequest(ApiPath::updateContact(*contactId), true);
                if (!current())
                    co_return;
            }
            // The body is read before the status is judged.
            const auto body = platform::json::parseObject(answer.body);
            if (!contactId || answer.isTransportError() || !body) {
                plog::debug(u"Contact API error: ", contactId ? answer.transportError : u"not a record id"_s);
                detailsError.set(u"Error loading contact data"_s);
            } else if (answer.statusCode == 200) {
                contactInfo = *body;
            } else if (answer.statusCode == 404) {
                detailsError.set(u"Associated contact not found"_s);
            } else {
                detailsError.set(u"Failed to load associated contact"_s);
            }
        }
        try {
            LeadDetails read = LeadDetails::fromJson(answered);
            if (companyInfo)
                read.associatedCompanyInfo = companyInfo;
            if (contactInfo)
                read.associatedContactInfo = contactInfo;
            // Named before the record is announced, so that its watchers
            // read whose it is.
            m_detailsLoad.land(load, RecordLoad::Outcome::Loaded);
            leadDetails.set(std::move(read));
            detailLoadFailure.set(std::nullopt);
        } catch (const std::exception &error) {
            plog::debug(u"Lead fetch error: ", QString::fromUtf8(error.what()));
            m_detailsLoad.land(load, RecordLoad::Outcome::Failed);
            detailsError.set(u"Something went wrong while loading lead"_s);
            detailLoadFailure.set(detailsError());
        }
    } else if (response.statusCode == 200 || response.isTransportError()) {
        plog::debug(u"Lead fetch error: ", response.isTransportError() ? response.transportError
                                                                     : u"the answer is not a JSON object"_s);
        m_detailsLoad.land(load, RecordLoad::Outcome::Failed);
        detailsError.set(u"Something went wrong while loading lead"_s);
        detailLoadFailure.set(response.isTransportError() ? responseFailureReason(response) : detailsError());
    } else {
        m_detailsLoad.land(load, response.statusCode == 404 ? RecordLoad::Outcome::NotFound : RecordLoad::Outcome::Failed);
        detailsError.set(lead_json::detailText(response.body).value_or(u"Failed to load lead details"_s));
        detailLoadFailure.set(response.statusCode == 404 ? std::nullopt
                                                         : std::optional<QString>(responseFailureReason(response)));
    }
    m_detailsLoad.finish(load, isLoadingDetails);
}

QCoro::Task<void> LeadsController::reloadShownLead(qint64 leadId)
{
    if (selectedLeadId() != leadId)
        co_return;
    co_await fetchLeadById(leadId);
}

QCoro::Task<void> LeadsController::fetchLeadLogs(qint64 leadId)
{
    QPointer<LeadsController> alive(this);
    const NewestLoad::Ticket load = m_logsLoad.begin(isLoadingLogs);
    logsError.set(QString());

    const ApiResponse response = co_await m_leadService.getLeadLogs(leadId);
    if (!alive || !m_logsLoad.isCurrent(load))
        co_return;
    m_answeredLogsLeadId = leadId;
    if (response.statusCode == 200) {
        try {
            LeadLogsResponse logs = LeadLogsResponse::fromBody(response.body);
            // Named before the log is announced, so that its watchers read
            // whose it is.
            m_heldLogsLeadId = leadId;
            leadLogs.set(std::move(logs));
        } catch (const std::exception &error) {
            logsError.set(QString::fromUtf8(error.what()));
        }
    } else if (response.isTransportError()) {
        logsError.set(response.transportError);
    } else {
        logsError.set(lead_json::detailText(response.body).value_or(u"Failed to load lead logs"_s));
    }
    m_logsLoad.finish(load, isLoadingLogs);
}

QList<LeadLog> LeadsController::logsOf(qint64 leadId) const
{
    if (!leadLogs() || m_heldLogsLeadId != leadId)
        return {};
    return leadLogs()->logs;
}

std::optional<QString> LeadsController::logsFailureOf(qint64 leadId) const
{
    if (isLoadingLogs() || logsError().isEmpty() || m_answeredLogsLeadId != leadId)
        return std::nullopt;
    return logsError();
}

QCoro::Task<bool> LeadsController::addCustomLeadLog(qint64 leadId, QString message)
{
    QPointer<LeadsController> alive(this);
    const ApiResponse response = co_await m_leadService.addCustomLog(leadId, std::move(message));
    if (!alive)
        co_return false;
    if (response.statusCode == 200 || response.statusCode == 201) {
        co_await fetchLeadLogs(leadId);
        co_return true;
    }
    UserMessages::show(response.isTransportError()
                           ? response.transportError
                           : lead_json::detailText(response.body).value_or(u"Failed to add custom log"_s),
                       MessageKind::Failed);
    co_return false;
}
