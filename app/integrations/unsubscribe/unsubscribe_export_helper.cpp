/*
 * Turns the given rows into CSV text and passes the bytes to the shared export delivery together
 * with the messages to show. The columns are fixed in two places that must agree: the header list
 * and the cells built for each entry.
 */
#include "app/integrations/unsubscribe/unsubscribe_export_helper.h"

#include "app/bulk_import/export_delivery.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/csv/csv_writer.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

QString UnsubscribeExportHelper::entries(qsizetype count)
{
    return QString::number(count) + (count == 1 ? u" entry"_s : u" entries"_s);
}

QStringList UnsubscribeExportHelper::row(const UnsubscribeData &entry)
{
    // The cells follow the header order in buildCsv, so a column added or moved in one must change
    // in the other. The date is the local day: 2024-03-05T23:30:00Z reads 06/03/2024 at UTC+2. A
    // date that cannot be parsed is exported as received, and missing values become empty cells.
    QString date;
    if (entry.unsubscribedAt && !entry.unsubscribedAt->isEmpty()) {
        QDateTime when = QDateTime::fromString(*entry.unsubscribedAt, Qt::ISODateWithMs);
        if (!when.isValid())
            when = QDateTime::fromString(*entry.unsubscribedAt, Qt::ISODate);
        date = when.isValid() ? when.toLocalTime().toString(u"dd/MM/yyyy"_s) : *entry.unsubscribedAt;
    }
    return {entry.userName.value_or(QString()), entry.email.value_or(QString()), date,
            entry.reason.value_or(QString()),   entry.country.value_or(QString()), u"Manual"_s,
            entry.contactType(),                entry.suggestions.value_or(QString())};
}

QByteArray UnsubscribeExportHelper::buildCsv(const QList<UnsubscribeData> &rows)
{
    QList<QStringList> records;
    records.reserve(rows.size() + 1);
    records.append({u"Name"_s, u"Email"_s, u"Unsubscribe Date"_s, u"Reason"_s, u"Country"_s, u"Source"_s,
                    u"Contact Type"_s, u"Suggestions"_s});
    for (const UnsubscribeData &entry : rows)
        records.append(row(entry));
    return platform::csv::writeCsv(records, {.neutraliseFormulas = true});
}

QString UnsubscribeExportHelper::filename()
{
    return ExportDelivery::filename(u"unsubscribe_page"_s, u"csv"_s);
}

// The widget and the rows are taken by value because the coroutine can outlast its caller; the
// guarded pointer turns null if the widget is destroyed meanwhile.
QCoro::Task<void> UnsubscribeExportHelper::exportPageWise(QPointer<QWidget> context, QList<UnsubscribeData> rows)
{
    if (rows.isEmpty()) {
        if (context)
            customSnackBar(context, u"No entries to export on this page."_s, ToastType::warning);
        co_return;
    }
    ExportDeliveryTexts texts;
    // The name holds the time, so it is made once and reused in the success text; a second call
    // could yield another second.
    texts.fileName = filename();
    texts.extension = u"csv"_s;
    texts.confirmTitle = u"Download CSV"_s;
    texts.confirmQuestion = u"Save the unsubscribe list to your Downloads folder?"_s;
    texts.saveAsTitle = u"Save unsubscribe CSV"_s;
    texts.logLabel = u"Unsubscribe CSV"_s;
    texts.downloadsSuccess = u"Saved to Downloads/"_s + texts.fileName + u" ("_s + entries(rows.size()) + u")"_s;
    texts.saveAsSuccess = u"Exported "_s + entries(rows.size()) + u"."_s;
    texts.failure = u"Could not save the CSV file."_s;
    const QByteArray bytes = buildCsv(rows);
    auto delivery = ExportDelivery::deliver(bytes, context, texts);
    co_await delivery;
}
