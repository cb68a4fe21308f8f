#pragma once

// Writing LinkedIn leads to a CSV file in the user's Downloads folder (after
// a confirmation that shows the full path), or through the save-as dialog.
//
// The file is UTF-8 without a byte order mark: 13 columns, CR LF between
// rows and no line end after the last. A field is quoted (inner quotes
// doubled) when it holds a comma, a line break or a quote, or begins or ends
// with a blank. A text cell that a spreadsheet would read as a formula
// (starting with =, +, -, @, a tab or a carriage return) gets a leading "'".

#include "app/linkedin/linkedin_lead_model.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

class LinkedinLeadsExportHelper
{
public:
    LinkedinLeadsExportHelper() = delete;

    // "No leads to export." for an empty list; otherwise the file goes to
    // Downloads or the save-as dialog.
    static QCoro::Task<void> exportLeads(QWidget *context, QList<LinkedinLeadModel> leads);

    static QString buildCsv(const QList<LinkedinLeadModel> &leads);
    static QStringList headers();
    static QStringList row(const LinkedinLeadModel &lead);
    // Empty for none; unchanged when it is no date-time; else the local
    // date as "dd/MM/yyyy".
    static QString formatDate(const std::optional<QString> &text);
    // "linkedin_leads_" + local "yyyyMMdd_HHmmss" + ".csv".
    static QString filename();
    // One field as written to the file.
    static QString field(const QString &value, bool text = true);
};
