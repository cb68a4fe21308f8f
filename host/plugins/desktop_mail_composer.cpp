/*
 * Hands a message to the desktop's mail program as a mailto address, then opens its attachments.
 * Each part is percent-encoded before the address is put together, so separators inside a part
 * cannot be mistaken for those between parts.
 */
#include "host/plugins/desktop_mail_composer.h"

#include "platform/plugins/plugin_error.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrlQuery>

namespace host {

namespace {

// Every character outside letters, digits and - . _ ~ as its UTF-8 escapes,
// so that no "&", "=", "+", "#" or line break of a part changes the address.
QString mailtoPart(const QString &text, const QByteArray &keep = {})
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
}

} // namespace

DesktopMailComposer::DesktopMailComposer(Opener open)
    : m_open(open ? std::move(open) : Opener([](const QUrl &url) { return QDesktopServices::openUrl(url); }))
{
}

QUrl DesktopMailComposer::mailtoUrl(const platform::MailMessage &message)
{
    QStringList to;
    for (const QString &recipient : message.recipients) {
        if (!recipient.isEmpty())
            to.append(mailtoPart(recipient, "@"));
    }
    QUrlQuery query;
    if (!message.cc.isEmpty())
        query.addQueryItem(QStringLiteral("cc"), mailtoPart(message.cc.join(u','), "@"));
    if (!message.bcc.isEmpty())
        query.addQueryItem(QStringLiteral("bcc"), mailtoPart(message.bcc.join(u','), "@"));
    query.addQueryItem(QStringLiteral("subject"), mailtoPart(message.subject));
    query.addQueryItem(QStringLiteral("body"), mailtoPart(message.body));
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(to.join(u','), QUrl::TolerantMode);
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

QCoro::Task<void> DesktopMailComposer::compose(platform::MailMessage message)
{
    // All files are checked before anything opens, so a missing one stops the message too. A
    // folder also fails isFile().
    for (const QString &path : message.attachmentPaths) {
        if (!QFileInfo(path).isFile())
            throw platform::PluginError(QStringLiteral("An attachment does not exist"));
    }
    if (!m_open(mailtoUrl(message)))
        throw platform::PluginError(QStringLiteral("No mail program took the message"));
    // The mailto address carries no attachments, so each file is opened separately; the first
    // refusal ends the loop.
    for (const QString &path : message.attachmentPaths) {
        if (!m_open(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())))
            throw platform::PluginError(QStringLiteral("No application could open the attachment"));
    }
    co_return;
}

} // namespace host
