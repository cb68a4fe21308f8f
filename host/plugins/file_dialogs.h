#pragma once
// Shared pieces of the dialog-based plug-ins.

#include "platform/plugins/file_picking_plugin.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

class QFileDialog;

namespace host {

// "Spreadsheets (*.xlsx *.csv)"; no extensions gives "(*)". Extensions may
// be given with or without their dot.
QString nameFilter(const QString &label, const QStringList &extensions);

// Opens the dialog window-modally and gives the selected paths; empty when
// the user cancels. The dialog is deleted afterwards.
QCoro::Task<QStringList> runFileDialog(QFileDialog *dialog);
// As runFileDialog(), for a dialog that selects one path; none when the user
// cancels.
QCoro::Task<std::optional<QString>> runSingleFileDialog(QFileDialog *dialog);

// The file at `path` as the file picker reports it; its bytes only when
// `withData`. Throws platform::PluginError when the file cannot be read.
platform::PickedFile pickedFile(const QString &path, bool withData);

// Replaces whatever is at `path` with exactly `bytes` (written to a
// temporary file first, then renamed over the old one). Throws
// platform::PluginError when that fails.
void writeFileReplacing(const QString &path, const QByteArray &bytes);

} // namespace host
