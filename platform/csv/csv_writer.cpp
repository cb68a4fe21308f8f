#include "platform/csv/csv_writer.h"

namespace platform::csv {

QString csvField(const QString &cell, CsvWriteOptions options)
{
    QString text = cell;
    if (options.neutraliseFormulas && !text.isEmpty()) {
        const QChar first = text.front();
        if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r')
            text.prepend(u'\'');
    }
    const bool quote = text.contains(u',') || text.contains(u'\n') || text.contains(u'\r') || text.contains(u'"')
                       || (!text.isEmpty() && (text.front() == u' ' || text.back() == u' '));
    if (!quote)
        return text;
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

QByteArray writeCsv(const QList<QStringList> &rows, CsvWriteOptions options)
{
    QString out;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0)
            out += u"\r\n";
        const QStringList &row = rows.at(r);
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += u',';
            out += csvField(row.at(c), options);
        }
    }
    return out.toUtf8();
}

QByteArray writeCsv(const Table &rows, CsvWriteOptions options)
{
    QString out;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0)
            out += u"\r\n";
        for (qsizetype c = 0; c < rows.width(r); ++c) {
            if (c > 0)
                out += u',';
            out += csvField(rows.cellText(r, c), options);
        }
    }
    return out.toUtf8();
}

} // namespace platform::csv
