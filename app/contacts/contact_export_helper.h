#pragma once

// The contact export: the backend builds an XLSX workbook of one section of
// the contacts table ("my" or "all": its search and filters), the current
// page or all of it, and the user saves it through the save-as dialog. Every
// outcome is told with a toast; nothing is raised to the caller.

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

class ContactExportHelper
{
public:
    ContactExportHelper() = delete;

    // `searchPart` and `filterQuery` are query fragments the caller built
    // (each empty or beginning with "&", values already encoded).
    static QCoro::Task<void> exportPageWise(QWidget *context, QString filterQuery, QString searchPart,
                                            QString section, int totalCount);
    static QCoro::Task<void> exportAllData(QWidget *context, QString filterQuery, QString searchPart,
                                           QString section, int totalCount);

private:
    static QCoro::Task<void> downloadAndDeliver(QWidget *context, QString prefix, QString filterQuery, bool pageWise,
                                                QString searchPart, QString section, int totalCount);
};
