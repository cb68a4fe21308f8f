#include "app/bulk_import/business_export_helper.h"

#include "app/bulk_import/export_delivery.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/log/logger.h"

QCoro::Task<void> BusinessExportHelper::exportPage(QPointer<QWidget> context, int page, int pageSize)
{
    if (context)
        customSnackBar(context, QStringLiteral("Preparing business export\u2026"), ToastType::success);
    const ApiResponse response = co_await ApiService().getRequest(ApiPath::exportBusiness(page, pageSize), true);
    const bool onScreen = context && context->isVisible();
    if (response.isTransportError()) {
        platform::log::warning(QStringLiteral("Business export fetch error: "), response.transportError);
        if (onScreen)
            customSnackBar(context, QStringLiteral("Could not download the business export."), ToastType::failed);
        co_return;
    }
    if (response.statusCode != 200) {
        platform::log::warning(QStringLiteral("Business export HTTP "), QString::number(response.statusCode));
        if (onScreen)
            customSnackBar(context, QStringLiteral("Export failed (%1).").arg(response.statusCode), ToastType::failed);
        co_return;
    }
    if (response.body.isEmpty()) {
        if (onScreen)
            customSnackBar(context, QStringLiteral("Server returned an empty file."), ToastType::failed);
        co_return;
    }
    if (!onScreen)
        co_return;
    ExportDeliveryTexts texts;
    texts.fileName = ExportDelivery::filename(QStringLiteral("business_p%1_s%2").arg(page).arg(pageSize), QStringLiteral("xlsx"));
    texts.extension = QStringLiteral("xlsx");
    texts.confirmTitle = QStringLiteral("Download business export");
    texts.confirmQuestion = QStringLiteral("Save the business export to your Downloads folder?");
    texts.saveAsTitle = QStringLiteral("Save business export");
    texts.logLabel = QStringLiteral("Business export");
    co_await ExportDelivery::deliver(response.body, context, texts);
}
