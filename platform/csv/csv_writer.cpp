#include "platform/csv/csv_writer.h"

#include <algorithm>

namespace platform::csv {

QString csvField(const QString &cell, CsvWriteOptions options)
{
    QString text = cell;
    if (options.neutraliseFormulas && !text.isEmpty()) {
        const QChar first = text.front();
        if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r')
            text.prepend(u'\'');
    }
    // Every delimiter the reader may guess is quoted, not only ",": a file
    // whose cells hold ";", tabs or "|" unquoted could read back split on them.
    const auto special = [](QChar c) {
        return c == u',' || c == u';' || c == u'\t' || c == u'|' || c == u'\n' || c == u'\r' || c == u'"';
    };
    const bool quote = std::any_of(text.cbegin(), text.cend(), special)
                       || (!text.isEmpty() && (text.front() == u' ' || text.back() == u' '));
    if (!quote)
        return text;
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

namespace {

// The file's first field: a file that begins with "sep=" is read as naming
// its separator on that line, and one that begins with U+FEFF as carrying
// a byte-order mark, which the reader drops; a first cell of either form is
// quoted so that it reads back whole.
QString csvFirstField(const QString &cell, CsvWriteOptions options)
{
    const QString field = csvField(cell, options);
    if (!field.startsWith(QLatin1String("sep=")) && !field.startsWith(QChar(0xFEFF)))
        return field;
    return u'"' + field + u'"'; // it holds no quote, or csvField had quoted it
}

} // namespace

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
            out += r == 0 && c == 0 ? csvFirstField(row.at(c), options) : csvField(row.at(c), options);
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
            out += r == 0 && c == 0 ? csvFirstField(rows.cellText(r, c), options)
                                    : csvField(rows.cellText(r, c), options);
        }
    }
    return out.toUtf8();
}

} // namespace platform::csv
