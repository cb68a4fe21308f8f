#include "app/leads/lead_export_helper.h"
#include "platform/clock/clock.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/export_file.h"
#include "app/core/user_messages.h"
#include "app/leads/lead_json.h"
#include "app/leads/leads_controller.h"
#include "app/ui_kit/overlay/user_message_toasts.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPointer>

#include <stdexcept>

using namespace Qt::StringLiterals;
namespace plog = platform::log;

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
    QPointer<QWidget> origin(context);
    tellUser(context, u"Preparing Excel export\u2026"_s, MessageKind::Success);

    QString search;
    QString filterQuery;
    int total = 0;
    if (const LeadsController *leads = platform::Locator::instance().tryFind<LeadsController>()) {
        search = leads->searchText();
        filterQuery = leads->filterQuery().value_or(QString());
        total = leads->totalCount();
    }
    if (!pageWise && total > kAllDataLimit) {
        tellUser(origin, u"Export is limited to 10,000 records. Please apply filters to narrow down the results "
                      u"(current: %1)."_s.arg(total),
              MessageKind::Warning);
        co_return;
    }

    const ApiResponse response =
        co_await ApiService().getRequest(ApiPath::downloadLeads(filterQuery, page, pageWise, search), true);
    if (response.isTransportError()) {
        plog::warning(u"LeadExportHelper XLSX fetch error: ", response.transportError);
        tellUser(origin, u"Could not download the lead export."_s, MessageKind::Failed);
        co_return;
    }
    if (response.statusCode == 200) {
        if (response.body.isEmpty()) {
            tellUser(origin, u"Server returned an empty file."_s, MessageKind::Failed);
            co_return;
        }
        co_await deliverXlsx(response.body, origin, prefix);
        co_return;
    }
    plog::warning(u"LeadExportHelper XLSX export failed: "_s,
                  u"status %1, %2 bytes"_s.arg(response.statusCode).arg(response.body.size()));
    QString message = u"Export failed (%1)."_s.arg(response.statusCode);
    if (response.statusCode == 400) {
        if (const auto body = platform::json::parseObject(response.body)) {
            if (auto error = lead_json::textForm(body->value(u"error")))
                message = *error;
        }
    }
    tellUser(origin, message, MessageKind::Failed);
}

QCoro::Task<void> LeadExportHelper::deliverXlsx(QByteArray bytes, QWidget *context, QString prefix)
{
    QPointer<QWidget> origin(context);
    try {
        ExportFileRequest request;
        request.dialogTitle = u"Save leads Excel"_s;
        request.typeName = u"Excel workbook"_s;
        request.extension = u"xlsx"_s;
        request.suggestedName = exportFileName(prefix, platform::Clock::currentDateTime(), request.extension);
        auto saving = saveExportFile(std::move(bytes), request);
        const std::optional<QString> path = co_await saving;
        if (!path)
            co_return;
        // The name the file really has: the user may have changed it.
        tellUser(origin, u"Saved "_s + QFileInfo(*path).fileName(), MessageKind::Success);
    } catch (const std::exception &error) {
        plog::warning(u"LeadExportHelper XLSX save error: ", QString::fromUtf8(error.what()));
        tellUser(origin, u"Could not save the Excel file."_s, MessageKind::Failed);
    }
}
