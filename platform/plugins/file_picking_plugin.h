#pragma once
// The file picker (open one or more files, optionally with their bytes) and
// the save-as dialog that writes the bytes it is given.

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

struct PickedFile
{
    QString name;     // file name with extension, no folder
    QString path;     // empty when the platform gives no path
    qint64 size = 0;  // in bytes
    QByteArray bytes; // only when asked for with `withData`

    QString extension() const; // lower case, without the dot
    friend bool operator==(const PickedFile &, const PickedFile &) = default;
};

struct PickFilesOptions
{
    QString dialogTitle;
    QStringList allowedExtensions; // without the dot; empty: any file
    bool allowMultiple = false;
    bool withData = false;
};

struct SaveFileOptions
{
    QString dialogTitle;
    QString fileName; // suggested name
    QStringList allowedExtensions;
    QByteArray bytes; // written to the chosen path, replacing what was there
};

class FilePickingPlugin
{
public:
    static constexpr const char *kChannel = "file_picking";

    virtual ~FilePickingPlugin() = default;

    // The picked files; empty when the user cancels. A file that cannot be
    // read when its bytes are asked for fails the call with PluginError.
    virtual QCoro::Task<QList<PickedFile>> pickFiles(PickFilesOptions options) = 0;

    // The chosen path after the bytes were written; nothing when the user
    // cancels. A failed write fails the call with PluginError.
    virtual QCoro::Task<std::optional<QString>> saveFile(SaveFileOptions options) = 0;
};

} // namespace platform
