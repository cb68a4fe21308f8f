#pragma once
// Native open, save-as and folder dialogs.

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// One entry of a dialog's type list, e.g. {"Spreadsheets", {"xlsx", "csv"}}.
// Extensions are given without the dot; an empty list accepts every file.
struct FileTypeGroup
{
    QString label;
    QStringList extensions;
};

struct OpenFileOptions
{
    QList<FileTypeGroup> acceptedTypes;
    QString initialDirectory;
    QString confirmButtonText;
};

struct SaveLocationOptions
{
    QString dialogTitle; // empty: the platform's own title
    QList<FileTypeGroup> acceptedTypes;
    QString initialDirectory;
    QString suggestedName;
    QString confirmButtonText;
};

class FileSelectionPlugin
{
public:
    static constexpr const char *kChannel = "file_selection";

    virtual ~FileSelectionPlugin() = default;

    // The chosen file's path; nothing when the user cancels.
    virtual QCoro::Task<std::optional<QString>> openFile(OpenFileOptions options) = 0;
    // The chosen files' paths; empty when the user cancels.
    virtual QCoro::Task<QStringList> openFiles(OpenFileOptions options) = 0;
    // Where to save; nothing when the user cancels. Writes nothing itself.
    virtual QCoro::Task<std::optional<QString>> saveLocation(SaveLocationOptions options) = 0;
    virtual QCoro::Task<std::optional<QString>> directoryPath(QString initialDirectory,
                                                              QString confirmButtonText) = 0;
};

} // namespace platform
