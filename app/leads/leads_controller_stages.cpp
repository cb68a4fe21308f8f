// LeadsController: the stage and call-remark options and the business-stage
// updates.

#include "app/leads/leads_controller.h"

#include "app/core/user_messages.h"
#include "platform/log/logger.h"

#include <QPointer>

using namespace Qt::StringLiterals;
namespace plog = platform::log;

namespace {

const QString kUpdated = u"Updated successfully"_s;
const QString kUpdateFailed = u"Something went wrong. Please try again later"_s;

} // namespace

QCoro::Task<void> LeadsController::fetchLeadStages()
{
    return loadOptions(true);
}

QCoro::Task<void> LeadsController::fetchCallRemarks()
{
    return loadOptions(false);
}

QCoro::Task<void> LeadsController::loadOptions(bool stages)
{
    // This refers to the flag of the chosen list, so stages and call remarks can load side by side
    // while a second load of the same list returns at once. The flag is a member, so after the
    // await it may be touched only once alive has been checked.
    platform::RxBool &busy = stages ? isLoadingStages : isLoadingCallRemarks;
    if (busy())
        co_return;
    QPointer<LeadsController> alive(this);
    busy.set(true);
    ApiResponse response;
    if (stages)
        response = co_await m_leadService.getLeadStages();
    else
        response = co_await m_leadService.getCallRemarks();
    if (!alive)
        co_return;
    const QStringView prefix = stages ? u"fetchLeadStages error: " : u"fetchCallRemarks error: ";
    // visibleOptions runs before assignAll, so a body that makes it throw leaves the earlier
    // options in place and the reason goes to the log. A transport error also keeps the old list
    // and is logged; another status keeps it without a log line.
    if (response.statusCode == 200) {
        try {
            (stages ? leadStages : leadCallRemarks).assignAll(LeadStages::visibleOptions(response.body));
        } catch (const std::exception &error) {
            plog::debug(prefix, QString::fromUtf8(error.what()));
        }
    } else if (response.isTransportError()) {
        plog::debug(prefix, response.transportError);
    }
    busy.set(false);
}

QString LeadsController::getStageValue(const QString &text) const
{
    return LeadStages::stageValue(text, leadStages());
}

QString LeadsController::getCallRemarkValue(const std::optional<QString> &text) const
{
    return LeadStages::callRemarkValue(text, leadCallRemarks());
}

QString LeadsController::getStageLabel(const QString &text) const
{
    return LeadStages::stageLabel(text, leadStages());
}

QColor LeadsController::getStageColor(const QString &text) const
{
    return LeadStages::stageColor(text, leadStages());
}

QCoro::Task<void> LeadsController::updateBusinessStageWithId(qint64 leadId, LeadStageChange change)
{
    // The row shows the new stage even when the detail reload fails.
    auto request = m_leadService.updateBusinessStage(leadId, change);
    // The callback runs inside sendStageUpdate, after its check that the controller still exists,
    // so the captured this can be used there. It is skipped when the request fails, and a lead
    // that getLeadById does not find is left alone.
    auto updating = sendStageUpdate(leadId, std::move(request), [this, leadId, change] {
        if (const auto row = getLeadById(leadId))
            replaceRow(leadId, LeadStages::withStageChange(*row, change));
    });
    co_await updating;
}

QCoro::Task<void> LeadsController::setBusinessFlag(qint64 leadId, QString flag, bool value)
{
    auto request = m_leadService.setBusinessFlag(leadId, std::move(flag), value);
    // With an empty callback no row is changed here, so reloadShownLead is the one refresh after
    // an accepted flag.
    auto updating = sendStageUpdate(leadId, std::move(request), {});
    co_await updating;
}

QCoro::Task<void> LeadsController::sendStageUpdate(qint64 leadId, QCoro::Task<ApiResponse> request,
                                                   std::function<void()> onAccepted)
{
    QPointer<LeadsController> alive(this);
    // Updates can overlap, so they are counted. With two running the count is 2; the first to
    // finish brings it to 1 and isUpdatingStage stays true, the second brings it to 0 and clears
    // it.
    ++m_stageUpdates;
    isUpdatingStage.set(true);
    const ApiResponse response = co_await request;
    if (!alive)
        co_return;
    if (response.isSuccess()) {
        // Calling an empty std::function would throw, and setBusinessFlag passes one.
        if (onAccepted)
            onAccepted();
        // The controller can be destroyed during this await too, so alive is checked a second time
        // before the counter is touched.
        co_await reloadShownLead(leadId);
        if (!alive)
            co_return;
        UserMessages::show(kUpdated, MessageKind::Success);
    } else {
        UserMessages::show(kUpdateFailed, MessageKind::Failed);
    }
    if (--m_stageUpdates == 0)
        isUpdatingStage.set(false);
}
