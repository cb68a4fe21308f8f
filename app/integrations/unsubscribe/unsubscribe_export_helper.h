#pragma once

// Exports the rows one unsubscribe table page shows, as they are shown, to a
// CSV file in the Downloads folder (after a confirmation), or through the
// save-as dialog when there is no Downloads folder or it cannot be written.
// The texts come from outside: a cell that a spreadsheet would take for a
// formula gets a leading "'".

#include "app/integrations/unsubscribe/unsubscribe_data.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class UnsubscribeExportHelper
{
public:
    UnsubscribeExportHelper() = delete;

    static QCoro::Task<void> exportPageWise(QPointer<QWidget> context, QList<UnsubscribeData> rows);

    static QByteArray buildCsv(const QList<UnsubscribeData> &rows);
    static QStringList row(const UnsubscribeData &entry);
    // "unsubscribe_page_" + the local time as "yyyyMMdd_HHmmss" + ".csv".
    static QString filename();
    // "1 entry", "2 entries".
    static QString entries(qsizetype count);
};
