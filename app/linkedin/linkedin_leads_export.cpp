/*
 * Turns loaded leads into CSV text and hands the bytes to the shared delivery code together with
 * the texts for the user. exportLeads drives it: buildCsv joins the headers with one row per lead,
 * and each cell passes through field for escaping. headers and row are tied by position, and
 * buildCsv picks out the score columns by index, so a column added, moved or dropped has to change
 * in all three.
 */
#include "app/linkedin/linkedin_leads_export.h"

#include "app/bulk_import/export_delivery.h"
#include "app/ui_kit/iso_date.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include <QPointer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

QString exportNumber(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : QString();
}

QString exportCountText(qsizetype count)
{
    return QString::number(count) + (count == 1 ? u" lead"_s : u" leads"_s);
}

} // namespace

QStringList LinkedinLeadsExportHelper::headers()
{
    return {u"Name"_s,       u"Title"_s,     u"Company"_s,   u"Location"_s,     u"LinkedIn URL"_s,
            u"SDR Status"_s, u"Lead Score"_s, u"ICP Score"_s, u"Hot Score"_s,    u"Source"_s,
            u"Connected At"_s, u"Last Action"_s, u"Added On"_s};
}

QString LinkedinLeadsExportHelper::formatDate(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return {};
    const auto parsed = IsoDate::parse(*text);
    // Text that does not parse is exported as it came, so an odd date stays visible in the file
    // instead of turning blank.
    if (!parsed)
        return *text;
    return IsoDate::format(parsed->local(), u"dd/MM/yyyy");
}

QString LinkedinLeadsExportHelper::filename()
{
    return ExportDelivery::filename(u"linkedin_leads"_s, u"csv"_s);
}

QString LinkedinLeadsExportHelper::field(const QString &value, bool text)
{
    QString cell = value;
    // The apostrophe goes in before the quoting test, so it ends up inside the quotes: =A,B
    // becomes '=A,B and then "'=A,B".
    if (text && !cell.isEmpty()) {
        const QChar first = cell.at(0);
        if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r')
            cell.prepend(u'\'');
    }
    const bool quote = cell.contains(u',') || cell.contains(u'\n') || cell.contains(u'\r') || cell.contains(u'"')
                       || (!cell.isEmpty() && (cell.front().isSpace() || cell.back().isSpace()));
    if (!quote)
        return cell;
    // Inner quotes are doubled before the outer pair is added; the other way round the outer pair
    // would be doubled too. Say "Hi" becomes "Say ""Hi""".
    cell.replace(u"\""_s, u"\"\""_s);
    return u'"' + cell + u'"';
}

QStringList LinkedinLeadsExportHelper::row(const LinkedinLeadModel &lead)
{
    return {lead.fullName.value_or(QString()),
            lead.title.value_or(QString()),
            lead.company.value_or(QString()),
            lead.location.value_or(QString()),
            lead.personLinkedinUrl.value_or(QString()),
            lead.sdrStatus.value_or(QString()),
            exportNumber(lead.leadScore),
            exportNumber(lead.icpScore),
            exportNumber(lead.hotLeadScore),
            lead.sourceType.value_or(QString()),
            formatDate(lead.connectedAt),
            formatDate(lead.sdrLastActionAt),
            formatDate(lead.createdAt)};
}

QString LinkedinLeadsExportHelper::buildCsv(const QList<LinkedinLeadModel> &leads)
{
    QString out;
    // A size guess that only spares reallocations: 10 leads reserve 1728 characters, and longer
    // text still grows the string.
    out.reserve(128 + leads.size() * 160);
    const auto append = [&out](const QStringList &cells, bool header) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                out += u',';
            // The score columns hold numbers, never formulas.
            const bool text = header || i < 6 || i > 8;
            // Cells 6 to 8 are Lead Score, ICP Score and Hot Score: a score of -5 stays -5, while
            // a title of -5 becomes '-5.
            out += field(cells.at(i), text);
        }
    };
    append(headers(), true);
    for (const LinkedinLeadModel &lead : leads) {
        out += u"\r\n"_s;
        append(row(lead), false);
    }
    return out;
}

QCoro::Task<void> LinkedinLeadsExportHelper::exportLeads(QWidget *context, QList<LinkedinLeadModel> leads)
{
    QPointer<QWidget> page(context);
    if (leads.isEmpty()) {
        customSnackBar(page, u"No leads to export."_s, ToastType::warning);
        co_return;
    }
    const qsizetype count = leads.size();
    // Taken once, since the name carries the time: a second call could give the success message
    // another name than the saved file.
    const QString name = filename();
    ExportDeliveryTexts texts;
    texts.fileName = name;
    texts.extension = u"csv"_s;
    texts.confirmTitle = u"Download CSV"_s;
    texts.confirmQuestion = u"Save "_s + QString::number(count) + (count == 1 ? u" selected lead"_s : u" selected leads"_s)
                            + u" to your Downloads folder?"_s;
    texts.saveAsTitle = u"Save LinkedIn leads CSV"_s;
    texts.logLabel = u"LinkedIn leads CSV"_s;
    texts.downloadsSuccess = u"Saved to Downloads/"_s + name + u" ("_s + exportCountText(count) + u")"_s;
    texts.saveAsSuccess = u"Exported "_s + exportCountText(count) + u"."_s;
    texts.failure = u"Could not save the CSV file."_s;
    co_await ExportDelivery::deliver(buildCsv(leads).toUtf8(), page, texts);
}
