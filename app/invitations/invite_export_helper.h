#pragma once

// Exporting every invitation of the business: the server builds the XLSX
// file, which is delivered to the Downloads folder.

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class InviteExportHelper
{
public:
    InviteExportHelper() = delete;

    // No search, status or paging goes with the request.
    static QCoro::Task<void> exportInvites(QPointer<QWidget> context);
};
