// The desktop's mail hand-off: the mailto: address it builds and the files
// it opens beside it.

#include "host/plugins/desktop_mail_composer.h"
#include "platform/plugins/plugin_error.h"
#include "tests/support/task_runner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Covers the pure address builder without opening anything: the encoded text is checked first,
// then the address is parsed again so that the subject and body can be compared with what went in.
TEST(DesktopMailComposer, EveryPartOfTheAddressIsEncoded)
{
    platform::MailMessage message;
    message.recipients = {QStringLiteral("ann+sales@example.com")};
    message.subject = QStringLiteral("Invoice INV/7 & co = #1 + more");
    // The body mixes a line break, a bare percent sign and text shaped like another field. If its
    // & and = stayed raw, a mail program would read a cc recipient out of the message text.
    message.body = QStringLiteral("Hi Ann,\n100% paid?&cc=evil@example.com");
    const QUrl url = host::DesktopMailComposer::mailtoUrl(message);
    const QString text = QString::fromLatin1(url.toEncoded());
    EXPECT_TRUE(text.startsWith(QStringLiteral("mailto:ann%2Bsales@example.com?subject="))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("&cc="))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("%0A")));
    // FullyDecoded matters in the comparisons below: the default decoding may leave some percent
    // sequences standing, and the values would then differ from the originals.
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), message.subject);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), message.body);
    EXPECT_EQ(query.allQueryItemValues(QStringLiteral("cc")).size(), 0);

    message.recipients = {QString()}; // a party without an e-mail
    EXPECT_TRUE(QString::fromLatin1(host::DesktopMailComposer::mailtoUrl(message).toEncoded()).startsWith(QStringLiteral("mailto:?subject=")));
}

TEST(DesktopMailComposer, OpensTheAddressThenTheAttachment)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("INV-1.pdf"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    file.close();
    QList<QUrl> opened;
    // The opener passed in records each address instead of starting a desktop program; returning
    // true reports that the address was opened.
    host::DesktopMailComposer composer([&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });
    platform::MailMessage message;
    message.recipients = {QStringLiteral("ann@example.com")};
    message.subject = QStringLiteral("Invoice INV-1");
    message.attachmentPaths = {pdf};
    runTask(composer.compose(message));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(pdf));

    // The recording opener accepts everything, so the error here has to come from the absent file
    // itself.
    message.attachmentPaths = {dir.filePath(QStringLiteral("missing.pdf"))};
    EXPECT_THROW(runTask(composer.compose(message)), platform::PluginError);
    // With the attachments cleared, the mailto address is all that is left to open, so this shows
    // that an opener returning false ends in a PluginError.
    host::DesktopMailComposer refusing([](const QUrl &) { return false; });
    message.attachmentPaths.clear();
    EXPECT_THROW(runTask(refusing.compose(message)), platform::PluginError);
}

} // namespace
