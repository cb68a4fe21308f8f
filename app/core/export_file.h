#pragma once
// Saving an exported file the user asked for: the save-as dialog of the
// file-selection plug-in, then the bytes written whole or not at all.

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QDateTime;

struct ExportFileRequest
{
    QString dialogTitle;   // "Save leads Excel"
    QString typeName;      // "Excel workbook"
    QString extension;     // "xlsx"
    QString suggestedName; // "leads_all_20261215_101500.xlsx"
};

// The path written, or none when the user cancelled the dialog. Throws
// std::runtime_error when there is no file-selection plug-in or the file
// cannot be written; an existing file at the chosen path (the dialog asked
// first) is then left as it was.
QCoro::Task<std::optional<QString>> saveExportFile(QByteArray bytes, ExportFileRequest request);

// The suggested name of an export: `prefix`, "_", the local time as
// "yyyyMMdd_HHmmss", "." and `extension`.
QString exportFileName(const QString &prefix, const QDateTime &localTime, const QString &extension);
