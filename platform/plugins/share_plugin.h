#pragma once
// Handing files or text to other applications.

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace platform {

struct SharedFile
{
    QString path;
    QString mimeType; // e.g. "application/pdf"; empty when unknown
    QString name;     // the name to show; empty: the file's own name
};

enum class ShareStatus {
    Success,
    Dismissed,
};

class SharePlugin
{
public:
    static constexpr const char *kChannel = "share";

    virtual ~SharePlugin() = default;

    // Fails with PluginError when nothing could take the files or the text.
    virtual QCoro::Task<ShareStatus> shareFiles(QList<SharedFile> files, QString subject, QString text) = 0;
    virtual QCoro::Task<ShareStatus> shareText(QString text, QString subject) = 0;
};

} // namespace platform
