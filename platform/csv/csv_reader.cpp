#include "platform/csv/csv_reader.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace platform::csv {

namespace {

constexpr std::array<char, 4> kCsvCandidates{',', ';', '\t', '|'};

// Whether `bytes` is well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF).
bool csvIsValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const uchar *const end = p + bytes.size();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        uchar low = 0x80;
        uchar high = 0xBF;
        if (*p >= 0xC2 && *p <= 0xDF) {
            more = 1;
        } else if (*p >= 0xE0 && *p <= 0xEF) {
            more = 2;
            low = *p == 0xE0 ? 0xA0 : 0x80;
            high = *p == 0xED ? 0x9F : 0xBF;
        } else if (*p >= 0xF0 && *p <= 0xF4) {
            more = 3;
            low = *p == 0xF0 ? 0x90 : 0x80;
            high = *p == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (end - p <= more || p[1] < low || p[1] > high)
            return false;
        for (int k = 2; k <= more; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
        }
        p += more + 1;
    }
    return true;
}

// Windows-1252 from 0x80 to 0x9F; the rest of the code page is Latin-1. The
// five bytes it leaves undefined keep their C1 code points.
constexpr std::array<char16_t, 32> kCp1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QByteArray csvFromCp1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const uchar b = uchar(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return text.toUtf8();
}

// The text of `bytes` as UTF-8 without a byte-order mark: a view of `bytes`
// itself when it is valid UTF-8, otherwise a view of the decoded copy kept in
// `storage`.
QByteArrayView csvUtf8Text(QByteArrayView bytes, QByteArray &storage)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        storage = QString(decoder.decode(bytes.sliced(2))).toUtf8();
        return storage;
    }
    if (!csvIsValidUtf8(bytes)) {
        storage = csvFromCp1252(bytes);
        return storage;
    }
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

// Builds the table from the fields the scanner finds. A field comes as
// UTF-8 bytes; rows whose cells are all empty are dropped.
struct CsvCollector
{
    Table rows;
    bool rowHasText = false;

    void field(QByteArrayView bytes)
    {
        QChar *out = rows.openCell(bytes.size());
        QChar *const begin = out;
        bool ascii = true;
        for (const char c : bytes) {
            if (uchar(c) >= 0x80) {
                ascii = false;
                break;
            }
        }
        if (ascii) {
            for (const char c : bytes)
                *out++ = QLatin1Char(c);
        } else {
            // The file's own mark is gone by now: a cell that begins with
            // U+FEFF keeps it.
            QStringDecoder decoder(QStringDecoder::Utf8,
                                   QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            out = decoder.appendToBuffer(out, bytes);
        }
        if (out != begin)
            rowHasText = true;
        rows.closeCell(out);
    }

    void endRow()
    {
        if (rowHasText)
            rows.endRow();
        else
            rows.dropRow();
        rowHasText = false;
    }
};

// One pass over UTF-8 text split by `delimiter`. Calls sink.field(bytes) for
// every field and sink.endRow() after every record; line breaks inside a
// quoted field come as LF. Stops after `maxRecords` records (line breaks
// outside quotes; -1 for all). Gives the line on which an unclosed quote
// opens (0 when none), counting lines from `firstLine`.
template <typename Sink>
qsizetype csvScan(QByteArrayView text, char delimiter, Sink &sink, qsizetype maxRecords = -1,
                  qsizetype firstLine = 1)
{
    const char *p = text.data();
    const char *const end = p + text.size();
    qsizetype line = firstLine;
    qsizetype records = 0;
    QByteArray quoted; // a quoted field as it reads, reused
    const auto plainRun = [&](const char *from) {
        while (p < end && *p != delimiter && *p != '\n' && *p != '\r')
            ++p;
        return QByteArrayView(from, p - from);
    };
    while (p < end && records != maxRecords) {
        if (*p == '"') {
            const qsizetype opensOn = line;
            quoted.clear();
            ++p;
            bool closed = false;
            while (!closed) {
                const char *run = p;
                while (p < end && *p != '"' && *p != '\r') {
                    if (*p == '\n')
                        ++line;
                    ++p;
                }
                quoted.append(run, p - run);
                if (p == end) {
                    sink.field(quoted);
                    sink.endRow();
                    return opensOn;
                }
                if (*p == '\r') {
                    quoted.append('\n');
                    ++line;
                    ++p;
                    if (p < end && *p == '\n')
                        ++p;
                } else if (++p < end && *p == '"') {
                    quoted.append('"');
                    ++p;
                } else {
                    closed = true;
                }
            }
            // What follows the closing quote stays in the field.
            const QByteArrayView rest = plainRun(p);
            quoted.append(rest.data(), rest.size());
            sink.field(quoted);
        } else {
            sink.field(plainRun(p));
        }
        if (p == end) {
            sink.endRow();
            break;
        }
        if (*p == delimiter) {
            ++p;
            if (p == end) { // a delimiter last: one more empty field
                sink.field({});
                sink.endRow();
            }
            continue;
        }
        // A line end: CR LF, CR or LF.
        if (*p == '\r' && p + 1 < end && p[1] == '\n')
            ++p;
        ++p;
        ++line;
        ++records;
        sink.endRow();
    }
    return 0;
}

// Counts the fields of each record; the sniffer's view of a file.
struct CsvFieldCounter
{
    QList<qsizetype> fieldsPerRecord;
    QList<bool> blank; // the record holds no character at all
    qsizetype fields = 0;
    bool anyText = false;
    void field(QByteArrayView bytes)
    {
        ++fields;
        anyText = anyText || !bytes.isEmpty();
    }
    void endRow()
    {
        fieldsPerRecord.append(fields);
        blank.append(fields == 1 && !anyText);
        fields = 0;
        anyText = false;
    }
};

// The candidates (bit i for kCsvCandidates[i]) that the header line, the
// first line that is not blank among the first ten, holds outside quotes.
// The header line ends only at a line end outside quotes. As the delimiter
// is not known yet, a quote opens a quoted field where any candidate could
// have begun one: at the line's start or right after a candidate.
unsigned csvHeaderDelimiters(QByteArrayView text)
{
    const char *p = text.data();
    const char *const end = p + text.size();
    qsizetype blankLines = 0;
    while (p < end && (*p == '\n' || *p == '\r')) {
        if (*p == '\n' || p + 1 == end || p[1] != '\n')
            ++blankLines;
        ++p;
    }
    if (blankLines >= 10)
        return 0;
    unsigned found = 0;
    bool fieldStart = true;
    while (p < end && *p != '\n' && *p != '\r') {
        if (fieldStart && *p == '"') {
            for (++p; p < end; ++p) {
                if (*p != '"')
                    continue;
                if (p + 1 < end && p[1] == '"')
                    ++p; // a doubled quote stands for one
                else
                    break;
            }
            if (p == end)
                break;
            ++p; // past the closing quote
            fieldStart = false;
            continue;
        }
        const auto *candidate = std::find(kCsvCandidates.begin(), kCsvCandidates.end(), *p);
        fieldStart = candidate != kCsvCandidates.end();
        if (fieldStart)
            found |= 1u << (candidate - kCsvCandidates.begin());
        ++p;
    }
    return found;
}

} // namespace

QByteArray normalisedText(QByteArrayView bytes)
{
    QByteArray storage;
    QByteArray text = csvUtf8Text(bytes, storage).toByteArray();
    if (text.contains('\r')) {
        text.replace("\r\n", "\n");
        text.replace('\r', '\n');
    }
    return text;
}

char sniffDelimiter(QByteArrayView text)
{
    std::array<qint64, 4> scores{};
    const unsigned inHeader = csvHeaderDelimiters(text);
    for (size_t i = 0; i < kCsvCandidates.size(); ++i) {
        if (!(inHeader & (1u << i)))
            continue;
        CsvFieldCounter counter;
        csvScan(text, kCsvCandidates[i], counter, 10);
        qint64 previous = 0; // occurrences in the last line holding the candidate
        for (qsizetype r = 0; r < counter.fieldsPerRecord.size(); ++r) {
            if (counter.blank.at(r))
                continue;
            const qint64 count = counter.fieldsPerRecord.at(r) - 1;
            if (count == 0)
                continue;
            scores[i] += count;
            if (previous == count)
                scores[i] += 2;
            previous = count;
        }
    }
    int best = -1;
    for (size_t i = 0; i < kCsvCandidates.size(); ++i) {
        if ((inHeader & (1u << i)) && (best < 0 || scores[i] > scores[size_t(best)]))
            best = int(i);
    }
    return best < 0 ? ',' : kCsvCandidates[size_t(best)];
}

CsvResult readCsvWithReport(QByteArrayView bytes)
{
    // Valid UTF-8 is read where it is, without a copy; other text is decoded
    // into one UTF-8 copy first.
    QByteArray storage;
    QByteArrayView body = csvUtf8Text(bytes, storage);
    char delimiter = 0;
    qsizetype firstLine = 1;
    if (body.startsWith("sep=") && body.size() >= 5
        && (body.size() == 5 || body[5] == '\n' || body[5] == '\r')) {
        delimiter = body[4];
        qsizetype skip = qMin<qsizetype>(6, body.size());
        if (body.size() > 6 && body[5] == '\r' && body[6] == '\n')
            skip = 7;
        body = body.sliced(skip);
        firstLine = 2;
    } else {
        delimiter = sniffDelimiter(body);
    }

    CsvCollector collector;
    qsizetype lines = body.count('\n');
    if (lines == 0)
        lines = body.count('\r');
    // Upper bounds: a UTF-8 byte gives at most one UTF-16 unit, and a row has
    // at most one cell more than it has delimiters.
    collector.rows.reserve(lines + 1, body.count(delimiter) + lines + 1, body.size());
    CsvResult result;
    result.openQuoteLine = csvScan(body, delimiter, collector, -1, firstLine);
    result.rows = std::move(collector.rows);
    return result;
}

Table readCsv(QByteArrayView bytes) { return readCsvWithReport(bytes).rows; }

QString openQuoteMessage(qsizetype line, qsizetype rowsRead)
{
    return QStringLiteral("A quote opened on line %1 is never closed, so the rest of the file was read into one "
                          "cell: %2 %3 read.")
        .arg(QString::number(line), QString::number(rowsRead),
             rowsRead == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
}

} // namespace platform::csv
