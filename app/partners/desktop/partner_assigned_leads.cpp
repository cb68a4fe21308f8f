/*
 * Shows one partner's assigned leads by wiring the controller's fields and requests into an
 * AssignedLeadsSource, which the base class works from.
 */
#include "app/partners/desktop/partner_assigned_leads.h"

#include "app/partners/partners_controller.h"

using namespace Qt::StringLiterals;

namespace {

// The leads, count and flags are passed as pointers into the controller, so the tab can read live
// values; page and pageSize are only its starting point.
AssignedLeadsSource partnerLeadsSource(PartnersController &controller, qint64 partnerId)
{
    const QPointer<PartnersController> ctrl(&controller);
    AssignedLeadsSource source;
    source.owner = &controller;
    source.leads = &controller.assignedLeads;
    source.count = &controller.assignedLeadsCount;
    source.loading = &controller.isAssignedLeadsLoading;
    source.failure = &controller.assignedLeadsError;
    // The callbacks may run after the controller has gone, so they hold a QPointer: unassigning
    // then fails with an empty message and loading does nothing.
    source.unassign = [ctrl, partnerId](qint64 leadId) -> QCoro::Task<ActionResult> {
        if (!ctrl)
            co_return ActionResult::failed(QString());
        co_return co_await ctrl->unassignLeadFromPartner(leadId, partnerId);
    };
    source.loadPage = [ctrl, partnerId](int page, int pageSize) {
        if (ctrl)
            [[maybe_unused]] auto loading = ctrl->fetchAssignedLeads(partnerId, page, pageSize);
    };
    source.question = u"Remove \"%1\" from this partner's assigned leads?"_s;
    source.page = controller.assignedLeadsPage;
    source.pageSize = controller.assignedLeadsPageSize;
    return source;
}

} // namespace

PartnerAssignedLeadsBody::PartnerAssignedLeadsBody(PartnersController &controller, qint64 partnerId, QWidget *parent)
    : AssignedLeadsBody(partnerLeadsSource(controller, partnerId), parent)
{
    setObjectName(u"partnerAssignedLeads"_s);
}
