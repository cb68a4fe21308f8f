#pragma once
// The system's mail composer. No desktop implementation is registered.

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

namespace platform {

struct MailMessage
{
    QStringList recipients;
    QStringList cc;
    QStringList bcc;
    QString subject;
    QString body;
    bool isHtml = false;
    QStringList attachmentPaths;
};

class MailComposerPlugin
{
public:
    static constexpr const char *kChannel = "mail_composer";

    virtual ~MailComposerPlugin() = default;

    // Opens the composer with the message filled in.
    virtual QCoro::Task<void> compose(MailMessage message) = 0;
};

} // namespace platform
