#pragma once

// Exporting one page of the client business accounts: the server builds the
// XLSX file, which is delivered to the Downloads folder.

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class BusinessExportHelper
{
public:
    BusinessExportHelper() = delete;

    static QCoro::Task<void> exportPage(QPointer<QWidget> context, int page, int pageSize);
};
