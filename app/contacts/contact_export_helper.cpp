/*
 * Exports contacts to an Excel file, either page-wise or in full. Both public calls lead to one
 * coroutine and differ only in the file prefix and the page flag they pass. It stops early when
 * there is nothing to export, otherwise builds the address and waits for the download and save.
 */
#include "app/contacts/contact_export_helper.h"

#include "app/core/api_path.h"
#include "app/core/user_messages.h"
#include "app/lists/table/dt_xlsx_export.h"
#include "app/ui_kit/overlay/user_message_toasts.h"
#include "platform/json/json_read.h"

using namespace Qt::StringLiterals;

QCoro::Task<void> ContactExportHelper::exportPageWise(QWidget *context, QString filterQuery, QString searchPart,
                                                      QString section, int totalCount)
{
    return downloadAndDeliver(context, u"contacts_page"_s, filterQuery, true, searchPart, section, totalCount);
}

QCoro::Task<void> ContactExportHelper::exportAllData(QWidget *context, QString filterQuery, QString searchPart,
                                                     QString section, int totalCount)
{
    return downloadAndDeliver(context, u"contacts_all"_s, filterQuery, false, searchPart, section, totalCount);
}

QCoro::Task<void> ContactExportHelper::downloadAndDeliver(QWidget *context, QString prefix, QString filterQuery,
                                                          bool pageWise, QString searchPart, QString section,
                                                          int totalCount)
{
    // Checked before any request is made, so an empty list costs only a warning.
    if (totalCount == 0) {
        tellUser(context, u"No contacts to export."_s, MessageKind::Warning);
        co_return;
    }
    // Shown before the wait begins, so the user sees a reaction while the download runs.
    tellUser(context, u"Preparing export\u2026"_s, MessageKind::Success);
    const QString url = ApiPath::downloadContacts(filterQuery, pageWise, searchPart, section, totalCount);
    auto exporting = dtFetchAndSaveXlsx(context, url, prefix,
                                        {.fetchFailed = u"Could not download the contact export."_s,
                                         .dialogTitle = u"Save contacts Excel"_s,
                                         .saveFailed = u"Could not save the file."_s,
                                         .logName = u"Contact export"_s,
                                         .errorText = [](const QJsonValue &value) { return platform::json::toText(value); }});
    // Waiting here keeps the address and the other locals alive in the coroutine's frame until the
    // export has ended.
    co_await exporting;
}
