/*
 * Names one page's business export and supplies its wording, then leaves the request, the error
 * messages and the saving to ExportDelivery, so nothing here touches the network or the disk
 * itself.
 */
#include "app/bulk_import/business_export_helper.h"

#include "app/bulk_import/export_delivery.h"
#include "app/core/api_path.h"

QCoro::Task<void> BusinessExportHelper::exportPage(QPointer<QWidget> context, int page, int pageSize)
{
    ExportDeliveryTexts texts;
    // Page and size go into the prefix so that files of different pages can be told apart: page 2
    // with size 50 gives "business_p2_s50", to which filename() adds the time and ".xlsx".
    texts.fileName = ExportDelivery::filename(QStringLiteral("business_p%1_s%2")
        .arg(QString::number(page), QString::number(pageSize)), QStringLiteral("xlsx"));
    texts.extension = QStringLiteral("xlsx");
    texts.confirmTitle = QStringLiteral("Download business export");
    texts.confirmQuestion = QStringLiteral("Save the business export to your Downloads folder?");
    texts.saveAsTitle = QStringLiteral("Save business export");
    texts.logLabel = QStringLiteral("Business export");
    co_await ExportDelivery::fetchAndDeliver(ApiPath::exportBusiness(page, pageSize), context,
                                             {QStringLiteral("Preparing business export\u2026"),
                                              QStringLiteral("Business export"),
                                              QStringLiteral("Could not download the business export.")},
                                             texts);
}
