/*
 * Downloads the invitation export as an XLSX file by handing the request address and the wording
 * to ExportDelivery, which does the fetching and delivering.
 */
#include "app/invitations/invite_export_helper.h"

#include "app/bulk_import/export_delivery.h"
#include "app/core/api_path.h"

QCoro::Task<void> InviteExportHelper::exportInvites(QPointer<QWidget> context)
{
    ExportDeliveryTexts texts;
    // The name and the extension below must both say xlsx.
    texts.fileName = ExportDelivery::filename(QStringLiteral("invitations"), QStringLiteral("xlsx"));
    texts.extension = QStringLiteral("xlsx");
    texts.confirmTitle = QStringLiteral("Download invites");
    texts.confirmQuestion = QStringLiteral("Save the invitation export to your Downloads folder?");
    texts.saveAsTitle = QStringLiteral("Save invitations file");
    texts.logLabel = QStringLiteral("Invite export");
    // Awaited, so the returned task ends only with the delivery. The QPointer lets the widget be
    // destroyed meanwhile without leaving a dangling pointer.
    co_await ExportDelivery::fetchAndDeliver(ApiPath::exportInvitations(), context,
                                             {QStringLiteral("Preparing invite export\u2026"),
                                              QStringLiteral("Invite export"),
                                              QStringLiteral("Could not download the invite export.")},
                                             texts);
}
