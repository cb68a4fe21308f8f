/*
 * Fetches an invoice's PDF into a temporary folder shared by the whole process, then hands the
 * file to the share sheet, the Downloads folder or a mail composer. The three handlers get their
 * file from ensurePdf or fetchPdf, and fetchPdf records the written path for the next action of
 * the same screen. The handlers are coroutines that may outlast their screen, so each copies the
 * guarded screen pointer before its first suspension and tests it before touching the interface.
 * Failures arrive as exceptions, and each handler turns them into a log line and a message instead
 * of passing them on.
 */
#include "app/invoices/invoice_pdf_actions.h"

#include "app/contact_actions/contact_actions.h"
#include "app/invoices/invoice_service.h"
#include "app/invoices/invoice_template_sheet.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/log/logger.h"
#include "platform/plugins/mail_composer_plugin.h"
#include "platform/plugins/paths_plugin.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/share_plugin.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kPdfLog = u"invoices"_s;

// The one owner of the temporary folder, shared by all screens. Destroying the QTemporaryDir also
// deletes the folder and its files.
std::unique_ptr<QTemporaryDir> &invoicePdfDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

// May return null, so callers need a fallback: pdfFolder then uses the system's temporary path,
// and the download skips the Downloads folder.
platform::PathsPlugin *invoicePaths()
{
    auto *registry = platform::PluginRegistry::instance();
    return registry ? registry->find<platform::PathsPlugin>() : nullptr;
}

// Writes the whole file or nothing: a reader never sees half of it.
void writeInvoiceFile(const QString &path, const QByteArray &bytes)
{
    // The conditions run in order and stop at the first failure. Without a commit, QSaveFile drops
    // what it wrote and leaves an earlier file at this path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw InvoiceError("the PDF could not be written");
}

// `<name>.pdf` in `folder`, or `<name> (2).pdf`, `<name> (3).pdf`… when taken.
QString freeDownloadPath(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    QString candidate = dir.filePath(name + u".pdf"_s);
    // The first free number wins: with "A.pdf" and "A (3).pdf" present the result is "A (2).pdf".
    // Both arguments go into one arg() call, so a "%2" inside the name is not taken for a
    // placeholder.
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = dir.filePath(u"%1 (%2).pdf"_s.arg(name, QString::number(n)));
    return candidate;
}

// Takes its strings by value, because a coroutine keeps references as they are and the caller's
// strings might be gone when it resumes.
QCoro::Task<void> shareInvoiceFile(QString path, QString invoiceNumber)
{
    platform::SharePlugin &share = platform::PluginRegistry::current().get<platform::SharePlugin>();
    QList<platform::SharedFile> files;
    files.append(platform::SharedFile{path, u"application/pdf"_s, QFileInfo(path).fileName()});
    const QString subject = u"Invoice "_s + invoiceNumber;
    co_await share.shareFiles(files, subject, QString());
}

} // namespace

InvoicePdfActions::InvoicePdfActions(QWidget *screen) : m_screen(screen) {}

QString InvoicePdfActions::pdfFolder()
{
    auto &dir = invoicePdfDir();
    // A folder that could not be made stays behind as an invalid object, so this also tests
    // isValid() and tries again on the next call.
    if (!dir || !dir->isValid()) {
        QString root = QDir::tempPath();
        if (auto *paths = invoicePaths()) {
            const QString given = paths->temporaryDirectory();
            if (!given.isEmpty())
                root = given;
        }
        dir = std::make_unique<QTemporaryDir>(QDir(root).filePath(u"rivevad-invoices-XXXXXX"_s));
        if (!dir->isValid())
            throw InvoiceError("the temporary folder could not be made");
    }
    return dir->path();
}

void InvoicePdfActions::resetPdfFolder()
{
    // The files go with the folder. A path remembered by a screen then no longer exists, which
    // makes its ensurePdf download again.
    invoicePdfDir().reset();
}

QString InvoicePdfActions::pdfFileName(const QString &invoiceNumber)
{
    QString name;
    for (const QChar c : invoiceNumber) {
        // Replacement comes before trimming, so a tab at the edge turns into "_" and stays, while
        // plain spaces are cut. "INV/24:7" becomes "INV_24_7".
        const bool unsafe = c.unicode() < 0x20 || c.unicode() == 0x7F || u"/\\:*?\"<>|"_s.contains(c);
        name.append(unsafe ? u'_' : c);
    }
    name = name.trimmed();
    if (name.isEmpty() || name == u"." || name == u"..")
        name = u"invoice"_s;
    return name;
}

QCoro::Task<QString> InvoicePdfActions::fetchPdf(InvoiceModel invoice)
{
    // Nothing of `this` is read after the download: the actions may be gone.
    const std::shared_ptr<std::optional<QString>> kept = m_pdfPath;
    // The temporary service lives until the end of this full expression, so it outlasts the
    // suspension inside it. The path is recorded after the write has succeeded, so a failed fetch
    // leaves the earlier one in place.
    const QByteArray bytes = co_await InvoiceService().downloadPdf(invoice.invoiceId);
    const QString path = QDir(pdfFolder()).filePath(pdfFileName(invoice.invoiceId) + u".pdf"_s);
    writeInvoiceFile(path, bytes);
    *kept = path;
    co_return path;
}

QCoro::Task<QString> InvoicePdfActions::ensurePdf(InvoiceModel invoice)
{
    // The file is checked as well as the path, since the temporary folder may have been emptied or
    // reset in the meantime.
    if (*m_pdfPath && QFileInfo::exists(**m_pdfPath))
        co_return **m_pdfPath;
    co_return co_await fetchPdf(std::move(invoice));
}

QCoro::Task<void> InvoicePdfActions::handleShareInvoice(InvoiceModel invoice, SetBusy setBusy)
{
    setBusy(true);
    // Copied while `this` is certainly alive. After a suspension the handler relies on this local
    // pointer and not on m_screen, which may have gone with the screen.
    QPointer<QWidget> screen = m_screen;
    try {
        const QString path = co_await ensurePdf(invoice);
        co_await shareInvoiceFile(path, invoice.invoiceId);
    } catch (const std::exception &error) {
        platform::log::warning(kPdfLog, u"share failed: %1"_s.arg(QString::fromUtf8(error.what())));
        if (screen)
            customSnackBar(screen, u"Failed to share PDF. Please try again."_s, ToastType::failed);
    }
    // Reached after success and failure alike, as the catch does not rethrow. With the screen gone
    // the callback is skipped, because it may refer to widgets that no longer exist.
    if (screen)
        setBusy(false);
}

QCoro::Task<void> InvoicePdfActions::handleDownloadInvoice(InvoiceModel invoice, SetBusy setBusy)
{
    setBusy(true);
    QPointer<QWidget> screen = m_screen;
    try {
        // Always a fresh copy.
        const QString path = co_await fetchPdf(invoice);
        // Without a downloads directory the temporary copy itself is shared. Otherwise the bytes
        // are copied under a free name, so earlier downloads stay, and the share sheet gets that
        // lasting copy.
        QString shown = path;
        auto *paths = invoicePaths();
        if (const std::optional<QString> downloads = paths ? paths->downloadsDirectory() : std::nullopt) {
            QDir().mkpath(*downloads);
            QFile source(path);
            if (!source.open(QIODevice::ReadOnly))
                throw InvoiceError("the PDF could not be read back");
            shown = freeDownloadPath(*downloads, pdfFileName(invoice.invoiceId));
            writeInvoiceFile(shown, source.readAll());
        }
        co_await shareInvoiceFile(shown, invoice.invoiceId);
    } catch (const std::exception &error) {
        platform::log::warning(kPdfLog, u"download failed: %1"_s.arg(QString::fromUtf8(error.what())));
        if (screen)
            customSnackBar(screen, u"Failed to download PDF. Please try again."_s, ToastType::failed);
    }
    if (screen)
        setBusy(false);
}

QCoro::Task<void> InvoicePdfActions::handleEmailInvoice(InvoiceModel invoice, SetBusy setBusy)
{
    QPointer<QWidget> screen = m_screen;
    if (!screen)
        co_return;
    const std::optional<Template> picked = co_await InvoiceTemplateSheet::show(screen);
    // The sheet can be dismissed, or the page closed beneath it. A live screen also means that the
    // actions it holds are alive, which the ensurePdf call below needs. Busy starts after this
    // point, so a cancelled choice never sets it.
    if (!picked || !screen)
        co_return;
    setBusy(true);
    try {
        const QString path = co_await ensurePdf(invoice);
        const QString name = invoice.clientDetails.name;
        const QString email = invoice.clientDetails.email.value_or(QString());
        // The template is HTML: it becomes plain text first, and the party's
        // name and address go into that text as they are, so "Acme <EU>"
        // arrives whole. The subject made here from the number is plain.
        const QString templateSubject = picked->templateSubject.value_or(QString());
        const QString subject =
            templateSubject.isEmpty() ? u"Invoice "_s + invoice.invoiceId : htmlToPlainText(templateSubject);
        const QString body = htmlToPlainText(picked->templateBody.value_or(QString()));
        platform::MailMessage message;
        message.recipients.append(email);
        message.subject = applyTemplateVariables(subject, email, name).trimmed();
        message.body = applyTemplateVariables(body, email, name).trimmed();
        // The text is already plain. Marked as HTML, its line breaks would collapse and a name
        // like "Acme <EU>" would lose the part read as a tag.
        message.isHtml = false;
        message.attachmentPaths.append(path);
        co_await platform::PluginRegistry::current().get<platform::MailComposerPlugin>().compose(message);
    } catch (const std::exception &error) {
        platform::log::warning(kPdfLog, u"e-mail failed: %1"_s.arg(QString::fromUtf8(error.what())));
        if (screen)
            customSnackBar(screen, u"Failed to send email. Please try again."_s, ToastType::failed);
    }
    if (screen)
        setBusy(false);
}

QString InvoicePdfActions::htmlToPlainText(const QString &text)
{
    using QRE = QRegularExpression;
    const auto ci = QRE::CaseInsensitiveOption;
    QString out = text;
    // Tags that carry layout must be replaced before the general removal below, which would
    // swallow them. "<p>Hi</p><ul><li>One</li></ul>" becomes "Hi", a line break and "• One".
    out.replace(QRE(u"<br\\s*/?>"_s, ci), u"\n"_s);
    out.replace(QRE(u"</p>"_s, ci), u"\n"_s);
    out.replace(QRE(u"</div[^>]*>"_s, ci), u"\n"_s);
    out.replace(QRE(u"</li>"_s, ci), u"\n"_s);
    out.replace(QRE(u"<li[^>]*>"_s, ci), u"• "_s);
    out.replace(QRE(u"<[^>]+>"_s), QString());

    // One pass from left to right: what a reference produced is not read again.
    static const QList<std::pair<QString, QString>> references = {
        {u"&amp;"_s, u"&"_s}, {u"&lt;"_s, u"<"_s},     {u"&gt;"_s, u">"_s},
        {u"&nbsp;"_s, u" "_s}, {u"&quot;"_s, u"\""_s}, {u"&#39;"_s, u"'"_s},
    };
    // Decoding follows the tag removal, so "&lt;b&gt;" ends as a visible "<b>" instead of being
    // stripped. "&amp;lt;" gives "&lt;", because reading goes on behind the whole reference.
    // Unlisted references such as "&copy;" stay as written.
    QString decoded;
    decoded.reserve(out.size());
    for (qsizetype i = 0; i < out.size();) {
        bool matched = false;
        if (out.at(i) == u'&') {
            for (const auto &[reference, character] : references) {
                if (QStringView(out).mid(i).startsWith(reference)) {
                    decoded.append(character);
                    i += reference.size();
                    matched = true;
                    break;
                }
            }
        }
        if (!matched)
            decoded.append(out.at(i++));
    }
    // Blocks closed inside one another leave several breaks in a row: "</li></div></div>" gives
    // three, cut here to two, which is one empty line.
    decoded.replace(QRE(u"\n{3,}"_s), u"\n\n"_s);
    return decoded.trimmed();
}
