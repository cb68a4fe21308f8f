/*
 * Takes the bytes of an export to a file on the user's disk. fetchAndDeliver() requests them from
 * the server and passes a usable body to deliver(), which asks for confirmation and writes into
 * Downloads; saveAs() takes over when there is no such folder or writing there fails. Both writers
 * go through deliveryWrite(), which returns an error text instead of throwing. Each co_await may
 * outlast the page, so `context` is held as a QPointer and tested again before a message is shown.
 * The confirmation step is the one piece of shared state, a replaceable function behind
 * deliveryConfirm().
 */
#include "app/bulk_import/export_delivery.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/ui_kit/widgets/dialog_content.h"
#include "platform/text/plain_labels.h"

#include "app/core/api_service.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/clock/clock.h"
#include "platform/log/logger.h"
#include "platform/plugins/file_selection_plugin.h"
#include "platform/plugins/paths_plugin.h"
#include "platform/plugins/plugin_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

// The confirmation in the window's own layer: true for "Download", false for
// "Cancel", nothing when a tap outside dismisses it.
QCoro::Task<std::optional<bool>> deliveryDialog(QWidget *context, QString title, QString question, QString path)
{
    auto *dialog = new DialogContent;
    dialog->setObjectName(QStringLiteral("exportDeliveryDialog"));
    dialog->setMinimumWidth(380);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(10);
    auto *heading = platform::plainLabel(title);
    heading->setStyleSheet(QStringLiteral("font-size:16px;font-weight:700;color:#0F172A;"));
    layout->addWidget(heading);
    auto *asking = platform::plainLabel(question);
    asking->setWordWrap(true);
    layout->addWidget(asking);
    auto *where = platform::plainLabel(path);
    where->setObjectName(QStringLiteral("targetPath"));
    where->setWordWrap(true);
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    where->setStyleSheet(QStringLiteral("font-family:monospace;font-size:11px;color:#585858;background:#F8FAFC;"
                                        "border:1px solid #E2E8F0;border-radius:4px;padding:6px;"));
    layout->addWidget(where);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setFlat(true);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finish(false); });
    auto *download = new DtPrimaryButton(DtGlyph::Download, QStringLiteral("Download"), [dialog] { dialog->finish(true); }, 36);
    download->setObjectName(QStringLiteral("confirmDownload"));
    buttons->addWidget(cancel);
    buttons->addWidget(download);
    layout->addLayout(buttons);
    auto presenting = presentDialog(context, dialog);
    const QVariant answer = co_await presenting;
    // finish(true) and finish(false) both give a valid value. An invalid one means the dialog was
    // dismissed, and toBool() alone would turn that into false, the same as "Cancel".
    if (!answer.isValid())
        co_return std::nullopt;
    co_return answer.toBool();
}

// Returns a reference, so setConfirm() replaces the stored function by assigning through it. The
// static is set up on first use and starts as the real dialog.
ExportDelivery::Confirm &deliveryConfirm()
{
    static ExportDelivery::Confirm confirm = deliveryDialog;
    return confirm;
}

// The QPointer turns null when the widget is destroyed, and isVisible() also rules out a page that
// still exists but is hidden.
bool deliveryOnScreen(const QPointer<QWidget> &context) { return context && context->isVisible(); }

// Writes the whole file or leaves what was there; the error text on failure.
std::optional<QString> deliveryWrite(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A short write counts as a failure. Returning before commit() makes QSaveFile discard its
    // temporary file, so the file at `path` keeps its earlier content.
    if (file.write(bytes) != bytes.size())
        return file.errorString();
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace

// An empty function restores the built-in dialog, so the stored one can always be called.
void ExportDelivery::setConfirm(Confirm confirm) { deliveryConfirm() = confirm ? std::move(confirm) : Confirm(deliveryDialog); }

QString ExportDelivery::filename(const QString &prefix, const QString &extension)
{
    return prefix + u'_' + platform::Clock::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) + u'.'
           + extension;
}

std::optional<QString> ExportDelivery::downloadsDirectory()
{
    auto *registry = platform::PluginRegistry::instance();
    auto *paths = registry ? registry->find<platform::PathsPlugin>() : nullptr;
    if (!paths)
        return std::nullopt;
    std::optional<QString> folder = paths->downloadsDirectory();
    // An empty path counts as no folder; QDir would otherwise take it as the current directory and
    // the export would land there.
    if (folder && folder->isEmpty())
        return std::nullopt;
    return folder;
}

QCoro::Task<void> ExportDelivery::deliver(QByteArray bytes, QPointer<QWidget> context, ExportDeliveryTexts texts)
{
    const std::optional<QString> folder = downloadsDirectory();
    // Without a folder there is no path to confirm, so the save dialog alone serves as the user's
    // consent.
    if (!folder) {
        co_await saveAs(std::move(bytes), context, std::move(texts));
        co_return;
    }
    const QString path = QDir(*folder).filePath(texts.fileName);
    const std::optional<bool> answer =
        co_await deliveryConfirm()(context.data(), texts.confirmTitle, texts.confirmQuestion, QDir::toNativeSeparators(path));
    // Comparing the optional with true covers both refusals: "Cancel" (false) and a dismissed
    // dialog (no value) end here without a message.
    if (answer != true)
        co_return;
    std::optional<QString> error;
    // mkpath() also succeeds when the folder already exists, so only a folder that cannot be made
    // stops the write.
    if (!QDir().mkpath(*folder))
        error = QStringLiteral("the folder cannot be created");
    else
        error = deliveryWrite(path, bytes);
    if (error) {
        platform::log::warning(texts.logLabel + QStringLiteral(" write error: "), *error);
        // The user has already agreed to keep the file, so a failed write leads to the save
        // dialog, but only with a page still there to show it for. `bytes` is intact here, as
        // deliveryWrite() only read it.
        if (deliveryOnScreen(context))
            co_await saveAs(std::move(bytes), context, std::move(texts));
        co_return;
    }
    if (deliveryOnScreen(context))
        customSnackBar(context, texts.downloadsSuccess.isEmpty() ? QStringLiteral("Saved to Downloads/") + texts.fileName
                                                                 : texts.downloadsSuccess,
                       ToastType::success);
}

QCoro::Task<void> ExportDelivery::saveAs(QByteArray bytes, QPointer<QWidget> context, ExportDeliveryTexts texts)
{
    auto *registry = platform::PluginRegistry::instance();
    auto *dialogs = registry ? registry->find<platform::FileSelectionPlugin>() : nullptr;
    // Settled before the first exit because two paths show it: a missing dialog plug-in and a
    // failed write.
    const QString failure = texts.failure.isEmpty() ? QStringLiteral("Could not save the file.") : texts.failure;
    if (!dialogs) {
        platform::log::warning(texts.logLabel + QStringLiteral(" fallback save error: "), QStringLiteral("no save dialog"));
        if (deliveryOnScreen(context))
            customSnackBar(context, failure, ToastType::failed);
        co_return;
    }
    platform::SaveLocationOptions options;
    options.dialogTitle = texts.saveAsTitle;
    options.suggestedName = texts.fileName;
    // The extension serves twice: "xlsx" gives a file type labelled "XLSX" that accepts "xlsx".
    options.acceptedTypes = {platform::FileTypeGroup{texts.extension.toUpper(), {texts.extension}}};
    const std::optional<QString> chosen = co_await dialogs->saveLocation(options);
    if (!chosen || chosen->isEmpty())
        co_return;
    // The dialog has asked about replacing a file already there: the bytes go
    // over it, whole.
    if (const auto error = deliveryWrite(*chosen, bytes)) {
        platform::log::warning(texts.logLabel + QStringLiteral(" fallback save error: "), *error);
        if (deliveryOnScreen(context))
            customSnackBar(context, failure, ToastType::failed);
        co_return;
    }
    // The message names the file as the user saved it, which may differ from the suggested name: a
    // choice of "/tmp/may.xlsx" gives "Saved may.xlsx".
    if (deliveryOnScreen(context))
        customSnackBar(context,
                       texts.saveAsSuccess.isEmpty() ? QStringLiteral("Saved ") + QFileInfo(*chosen).fileName()
                                                     : texts.saveAsSuccess,
                       ToastType::success);
}

QCoro::Task<void> ExportDelivery::fetchAndDeliver(QString address, QPointer<QWidget> context, ServerExportTexts fetchTexts,
                                                  ExportDeliveryTexts texts)
{
    if (context)
        customSnackBar(context, fetchTexts.preparing, ToastType::success);
    const ApiResponse response = co_await ApiService().getRequest(address, true);
    // Read once after the request has come back. The checks below run without another co_await, so
    // the value holds until deliver(), which tests the context again for itself.
    const bool onScreen = context && context->isVisible();
    // A transport error is handled before the status code is looked at. Here and for a bad status
    // the log line is written even when the page has gone; only the message depends on it.
    if (response.isTransportError()) {
        platform::log::warning(fetchTexts.logLabel + QStringLiteral(" fetch error: "), response.transportError);
        if (onScreen)
            customSnackBar(context, fetchTexts.fetchFailure, ToastType::failed);
        co_return;
    }
    if (response.statusCode != 200) {
        platform::log::warning(fetchTexts.logLabel + QStringLiteral(" HTTP "), QString::number(response.statusCode));
        if (onScreen)
            customSnackBar(context, QStringLiteral("Export failed (%1).").arg(response.statusCode), ToastType::failed);
        co_return;
    }
    if (response.body.isEmpty()) {
        if (onScreen)
            customSnackBar(context, QStringLiteral("Server returned an empty file."), ToastType::failed);
        co_return;
    }
    // With the page gone there is nobody to confirm the download, so the fetched body is dropped.
    if (!onScreen)
        co_return;
    co_await deliver(response.body, context, std::move(texts));
}
