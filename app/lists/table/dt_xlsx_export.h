#pragma once
// The road of a record table's XLSX export that the backend builds: fetch
// the workbook, tell a failure (the transport, an empty file, the status,
// or on 400 the server's "error"), and save it through the save-as dialog
// under the prefix, "_" and the local time now (see exportFileName). Every
// outcome is told with a toast; nothing is raised to the caller.

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// What differs between the record kinds' exports.
struct DtXlsxExportTexts {
    QString fetchFailed; // the transport failed: "Could not download the lead export."
    QString dialogTitle; // "Save leads Excel"
    QString saveFailed;  // the file could not be written
    QString logName;     // starts the log lines
    // The text of the answer's "error" on a 400.
    std::function<std::optional<QString>(const QJsonValue &)> errorText;
};

QCoro::Task<void> dtFetchAndSaveXlsx(QWidget *context, QString url, QString prefix, DtXlsxExportTexts texts);
