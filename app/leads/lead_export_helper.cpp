/*
 * Both public exports run through one coroutine, which reads the search, filters and total from
 * the registered LeadsController, refuses an oversized full export, and otherwise awaits the fetch
 * and save. The `pageWise` flag decides whether the limit applies and is also passed into the
 * request path.
 */
#include "app/leads/lead_export_helper.h"

#include "app/core/api_path.h"
#include "app/core/user_messages.h"
#include "app/leads/lead_json.h"
#include "app/leads/leads_controller.h"
#include "app/lists/table/dt_xlsx_export.h"
#include "app/ui_kit/overlay/user_message_toasts.h"
#include "platform/locator/locator.h"

#include <QPointer>

using namespace Qt::StringLiterals;

QCoro::Task<void> LeadExportHelper::exportXlsxPageWise(QWidget *context, int page)
{
    return downloadAndDeliver(context, u"leads_page"_s, page, true);
}

QCoro::Task<void> LeadExportHelper::exportXlsxAllData(QWidget *context)
{
    return downloadAndDeliver(context, u"leads_all"_s, 1, false);
}

QCoro::Task<void> LeadExportHelper::downloadAndDeliver(QWidget *context, QString prefix, int page, bool pageWise)
{
    // The coroutine can outlive the widget. This guarded pointer turns null when the widget is
    // destroyed, where the raw `context` would dangle.
    QPointer<QWidget> origin(context);
    tellUser(context, u"Preparing Excel export\u2026"_s, MessageKind::Success);

    QString search;
    QString filterQuery;
    int total = 0;
    // Read once, before the download starts. Without a registered controller the texts stay empty
    // and the total 0, so the limit check passes.
    if (const LeadsController *leads = platform::Locator::instance().tryFind<LeadsController>()) {
        search = leads->searchText();
        filterQuery = leads->filterQuery().value_or(QString());
        total = leads->totalCount();
    }
    // Exactly 10000 matching leads still go through, and 10001 are refused before any download.
    if (!pageWise && total > kAllDataLimit) {
        tellUser(origin, u"Export is limited to 10,000 records. Please apply filters to narrow down the results "
                      u"(current: %1)."_s.arg(total),
              MessageKind::Warning);
        co_return;
    }

    auto exporting = dtFetchAndSaveXlsx(origin, ApiPath::downloadLeads(filterQuery, page, pageWise, search), prefix,
                                        {.fetchFailed = u"Could not download the lead export."_s,
                                         .dialogTitle = u"Save leads Excel"_s,
                                         .saveFailed = u"Could not save the Excel file."_s,
                                         .logName = u"LeadExportHelper XLSX"_s,
                                         .errorText = [](const QJsonValue &value) { return lead_json::textForm(value); }});
    co_await exporting;
}
