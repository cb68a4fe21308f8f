#include "app/lead_screens/mobile/lead_record_delete.h"

#include "app/leads/lead_json.h"
#include "app/leads/lead_service.h"
#include "app/leads/leads_controller.h"

#include <QPointer>

using namespace Qt::StringLiterals;

QCoro::Task<LeadDeleteOutcome> deleteSingleLead(LeadsController &controller, qint64 leadId)
{
    if (controller.isDeleting())
        co_return LeadDeleteOutcome{false, u"Failed to delete leads"_s};
    QPointer<LeadsController> alive(&controller);
    controller.isDeleting.set(true);
    const ApiResponse response = co_await LeadService().deleteLead(leadId);
    if (!alive)
        co_return LeadDeleteOutcome{false, u"Failed to delete leads"_s};
    LeadDeleteOutcome outcome;
    if (response.statusCode == 200 || response.statusCode == 204) {
        controller.leads.removeIf([leadId](const Lead &lead) { return lead.id == leadId; });
        if (controller.selectedIds.removeIf([leadId](qint64 id) { return id == leadId; }) > 0
            && controller.selectedIds.isEmpty())
            controller.isSelectionMode.set(false);
        controller.totalCount.set(std::max(0, controller.totalCount() - 1));
        outcome.deleted = true;
    } else {
        outcome.message = lead_json::detailText(response.body).value_or(u"0 deleted, 1 failed"_s);
    }
    controller.isDeleting.set(false);
    co_return outcome;
}
