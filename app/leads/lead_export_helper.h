#pragma once

// The lead export: the backend builds an XLSX workbook of what the all-leads
// table shows (its search and applied filters), one page or all of it, and
// the user saves it through the save-as dialog. The file is saved exactly as
// the backend sent it. Every outcome is told with a toast.

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

class LeadExportHelper
{
public:
    LeadExportHelper() = delete;

    // An export of all leads is refused above this many matching leads.
    static constexpr int kAllDataLimit = 10000;

    // The page `page` of the table, under the prefix "leads_page".
    static QCoro::Task<void> exportXlsxPageWise(QWidget *context, int page);
    // Every matching lead, under the prefix "leads_all".
    static QCoro::Task<void> exportXlsxAllData(QWidget *context);

private:
    static QCoro::Task<void> downloadAndDeliver(QWidget *context, QString prefix, int page, bool pageWise);
};
