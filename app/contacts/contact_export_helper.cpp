#include "app/contacts/contact_export_helper.h"
#include "platform/clock/clock.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/export_file.h"
#include "app/core/user_messages.h"
#include "app/ui_kit/overlay/user_message_toasts.h"
#include "platform/json/json_read.h"
#include "platform/log/logger.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPointer>

#include <stdexcept>

using namespace Qt::StringLiterals;
namespace plog = platform::log;

QCoro::Task<void> ContactExportHelper::exportPageWise(QWidget *context, QString filterQuery, QString searchPart,
                                                      QString section, int totalCount)
{
    return downloadAndDeliver(context, u"contacts_page"_s, filterQuery, true, searchPart, section, totalCount);
}

QCoro::Task<void> ContactExportHelper::exportAllData(QWidget *context, QString filterQuery, QString searchPart,
                                                     QString section, int totalCount)
{
    return downloadAndDeliver(context, u"contacts_all"_s, filterQuery, false, searchPart, section, totalCount);
}

QCoro::Task<void> ContactExportHelper::downloadAndDeliver(QWidget *context, QString prefix, QString filterQuery,
                                                          bool pageWise, QString searchPart, QString section,
                                                          int totalCount)
{
    QPointer<QWidget> origin(context);
    if (totalCount == 0) {
        tellUser(context, u"No contacts to export."_s, MessageKind::Warning);
        co_return;
    }
    tellUser(context, u"Preparing export\u2026"_s, MessageKind::Success);
    const QString url = ApiPath::downloadContacts(filterQuery, pageWise, searchPart, section, totalCount);
    const ApiResponse response = co_await ApiService().getRequest(url, true);
    if (response.isTransportError()) {
        plog::debug(u"Contact export fetch error: ", response.transportError);
        tellUser(origin, u"Could not download the contact export."_s, MessageKind::Failed);
        co_return;
    }
    if (response.statusCode == 200) {
        if (response.body.isEmpty()) {
            tellUser(origin, u"Server returned an empty file."_s, MessageKind::Failed);
            co_return;
        }
        co_await deliver(response.body, origin, prefix);
        co_return;
    }
    plog::debugBody(u"Contact export HTTP %1: "_s.arg(response.statusCode), response.body);
    QString message = u"Export failed (%1)."_s.arg(response.statusCode);
    if (response.statusCode == 400) {
        if (const auto body = platform::json::parseObject(response.body)) {
            if (auto error = platform::json::toText(body->value(u"error")))
                message = *error;
        }
    }
    tellUser(origin, message, MessageKind::Failed);
}

QCoro::Task<void> ContactExportHelper::deliver(QByteArray bytes, QWidget *context, QString prefix)
{
    QPointer<QWidget> origin(context);
    try {
        ExportFileRequest request;
        request.dialogTitle = u"Save contacts Excel"_s;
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
        plog::debug(u"Contact export save error: ", QString::fromUtf8(error.what()));
        tellUser(origin, u"Could not save the file."_s, MessageKind::Failed);
    }
}
