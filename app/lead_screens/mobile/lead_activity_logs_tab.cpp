#include "app/lead_screens/mobile/lead_activity_logs_tab.h"

#include "app/leads/leads_controller.h"
#include "platform/locator/locator.h"

using namespace Qt::StringLiterals;

namespace {

LeadsController *leadLogsController()
{
    return platform::Locator::instance().tryFind<LeadsController>();
}

lead_mobile::ChatLogSource leadLogSource(qint64 leadId)
{
    lead_mobile::ChatLogSource source;
    source.isLoading = [] {
        const LeadsController *leads = leadLogsController();
        return leads && leads->isLoadingLogs();
    };
    // Only this lead's own log: after another lead's, a failed load of this
    // one shows no entries rather than the other lead's.
    source.entries = [leadId] {
        const LeadsController *leads = leadLogsController();
        return leads ? leads->logsOf(leadId) : QList<LeadLog>();
    };
    // A failed load of this lead's log is told, never shown as "No Activity Logs".
    source.loadError = [leadId] {
        const LeadsController *leads = leadLogsController();
        return leads ? leads->logsFailureOf(leadId).value_or(QString()) : QString();
    };
    source.watch = [](QObject *owner, std::function<void()> changed) {
        if (LeadsController *leads = leadLogsController()) {
            leads->leadLogs.watch(owner, changed);
            leads->isLoadingLogs.watch(owner, changed);
            leads->logsError.watch(owner, changed);
        }
    };
    source.addCustomLog = [leadId](QString message) -> QCoro::Task<bool> {
        LeadsController *leads = leadLogsController();
        if (!leads)
            co_return false;
        co_return co_await leads->addCustomLeadLog(leadId, message);
    };
    return source;
}

} // namespace

LeadActivityLogsTab::LeadActivityLogsTab(qint64 leadId, QWidget *parent)
    : ChatLogTab(leadLogSource(leadId), {.emptyText = u"No Activity Logs"_s,
                  .emptyPicture = PagePicture{.glyph = DtGlyph::History, .size = 48, .tint = QColor(0xB0, 0xB8, 0xC4)}}, parent),
      m_leadId(leadId)
{
}
