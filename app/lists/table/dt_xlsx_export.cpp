/*
 * Downloads a workbook into memory and then hands it to a save step, both as coroutines that
 * report by toast and log. dtFetchAndSaveXlsx sorts the response into transport error, empty body,
 * success or refusal, and only a non-empty 200 reaches dtSaveXlsx. Both hold the widget through a
 * QPointer, since it may be destroyed during a wait.
 */
#include "app/lists/table/dt_xlsx_export.h"

#include "app/core/api_service.h"
#include "app/core/export_file.h"
#include "app/core/user_messages.h"
#include "app/ui_kit/overlay/user_message_toasts.h"

#include "platform/clock/clock.h"
#include "platform/json/json_read.h"
#include "platform/log/logger.h"

#include <QFileInfo>
#include <QPointer>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The arguments are taken by value because the coroutine outlives the call expression whenever it
// suspends.
QCoro::Task<void> dtSaveXlsx(QByteArray bytes, QWidget *context, QString prefix, DtXlsxExportTexts texts)
{
    QPointer<QWidget> origin(context);
    try {
        ExportFileRequest request;
        request.dialogTitle = texts.dialogTitle;
        request.typeName = u"Excel workbook"_s;
        request.extension = u"xlsx"_s;
        request.suggestedName = exportFileName(prefix, platform::Clock::currentDateTime(), request.extension);
        auto saving = saveExportFile(std::move(bytes), request);
        const std::optional<QString> path = co_await saving;
        // No path counts as neither success nor failure, so the export ends without a toast.
        if (!path)
            co_return;
        // The name the file really has: the user may have changed it.
        tellUser(origin, u"Saved "_s + QFileInfo(*path).fileName(), MessageKind::Success);
    } catch (const std::exception &error) {
        platform::log::warning(texts.logName + u" save error: "_s, QString::fromUtf8(error.what()));
        tellUser(origin, texts.saveFailed, MessageKind::Failed);
    }
}

} // namespace

QCoro::Task<void> dtFetchAndSaveXlsx(QWidget *context, QString url, QString prefix, DtXlsxExportTexts texts)
{
    QPointer<QWidget> origin(context);
    const ApiResponse response = co_await ApiService().getRequest(url, true);
    if (response.isTransportError()) {
        platform::log::warning(texts.logName + u" fetch error: "_s, response.transportError);
        tellUser(origin, texts.fetchFailed, MessageKind::Failed);
        co_return;
    }
    // Any other status, even another 2xx such as 204, is told as a failed export.
    if (response.statusCode == 200) {
        if (response.body.isEmpty()) {
            tellUser(origin, u"Server returned an empty file."_s, MessageKind::Failed);
            co_return;
        }
        co_await dtSaveXlsx(response.body, origin, prefix, texts);
        co_return;
    }
    platform::log::warning(texts.logName + u" export failed: "_s,
                           u"status %1, %2 bytes"_s.arg(QString::number(response.statusCode),
                                                        QString::number(response.body.size())));
    QString message = u"Export failed (%1)."_s.arg(response.statusCode);
    // A 503 gives "Export failed (503).", and so does a 400, with its own number, when the body is
    // no JSON object or errorText returns nothing. An object body calls errorText unchecked, so
    // callers must set it.
    if (response.statusCode == 400) {
        if (const auto body = platform::json::parseObject(response.body)) {
            if (auto error = texts.errorText(body->value(u"error")))
                message = *error;
        }
    }
    tellUser(origin, message, MessageKind::Failed);
}
