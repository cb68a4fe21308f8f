#include "platform/csv/csv_reader.h"

#include <QStringDecoder>

#include <array>
#include <csv.h>

namespace platform::csv {

namespace {

constexpr std::array<char, 4> kCsvCandidates{',', ';', '\t', '|'};

bool csvIsValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding twice costs less than always re-encoding: most files are valid.
    (void)decoder.decode(bytes);
    return !decoder.hasError();
}

struct CsvCollector
{
    Table rows;
    bool rowHasText = false;
};

// Appends one field's UTF-8 bytes (already known to be valid) as a cell. Line
// breaks inside a quoted field come as they stand in the file: CR LF and a
// lone CR become LF there, as everywhere else.
void csvOnField(void *data, size_t length, void *context)
{
    auto *collector = static_cast<CsvCollector *>(context);
    QByteArrayView bytes(static_cast<const char *>(data), data ? qsizetype(length) : 0);
    QByteArray unfolded;
    if (bytes.contains('\r')) {
        unfolded = bytes.toByteArray();
        unfolded.replace("\r\n", "\n");
        unfolded.replace('\r', '\n');
        bytes = unfolded;
    }
    QChar *out = collector->rows.openCell(bytes.size());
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
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        out = decoder.appendToBuffer(out, bytes);
    }
    if (out != begin)
        collector->rowHasText = true;
    collector->rows.closeCell(out);
}

void csvOnRow(int, void *context)
{
    auto *collector = static_cast<CsvCollector *>(context);
    if (collector->rowHasText)
        collector->rows.endRow();
    else
        collector->rows.dropRow();
    collector->rowHasText = false;
}

// The first ten lines of `text`, whatever its line ends.
QByteArrayView csvFirstLines(QByteArrayView text)
{
    qsizetype i = 0;
    for (int line = 0; line < 10 && i < text.size(); ++line) {
        while (i < text.size() && text[i] != '\n' && text[i] != '\r')
            ++i;
        if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        if (i < text.size())
            ++i;
    }
    return text.first(i);
}

int csvNoSpace(unsigned char) { return 0; }
int csvIsLineEnd(unsigned char c) { return c == '\n' || c == '\r' ? 1 : 0; }

} // namespace

QByteArray normalisedText(QByteArrayView bytes)
{
    QByteArray text;
    if (csvIsValidUtf8(bytes))
        text = bytes.toByteArray();
    else
        text = QString::fromUtf8(bytes).toUtf8(); // each malformed sequence becomes U+FFFD
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    if (text.contains('\r')) {
        text.replace("\r\n", "\n");
        text.replace('\r', '\n');
    }
    return text;
}

char sniffDelimiter(QByteArrayView text)
{
    std::array<qint64, 4> scores{};
    std::array<qint64, 4> previous{}; // occurrences in the last line holding the candidate
    qsizetype start = 0;
    for (int line = 0; line < 10 && start <= text.size(); ++line) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView current = text.sliced(start, end - start);
        for (size_t i = 0; i < kCsvCandidates.size(); ++i) {
            const qint64 count = current.count(kCsvCandidates[i]);
            if (count == 0)
                continue;
            scores[i] += count;
            if (previous[i] == count)
                scores[i] += 2;
            previous[i] = count;
        }
        if (end == text.size())
            break;
        start = end + 1;
    }
    size_t best = 0;
    for (size_t i = 1; i < kCsvCandidates.size(); ++i) {
        if (scores[i] > scores[best])
            best = i;
    }
    return kCsvCandidates[best];
}

Table readCsv(QByteArrayView bytes)
{
    // Valid UTF-8 is read where it is, without a copy: a byte-order mark is
    // skipped and line ends are taken as they come. Only malformed text is
    // copied once, with replacement characters.
    QByteArray text;
    QByteArrayView body = bytes;
    if (!csvIsValidUtf8(bytes)) {
        text = normalisedText(bytes);
        body = text;
    } else if (body.startsWith("\xEF\xBB\xBF")) {
        body = body.sliced(3);
    }
    char delimiter = 0;
    if (body.startsWith("sep=") && body.size() >= 5
        && (body.size() == 5 || body[5] == '\n' || body[5] == '\r')) {
        delimiter = body[4];
        qsizetype skip = qMin<qsizetype>(6, body.size());
        if (body.size() > 6 && body[5] == '\r' && body[6] == '\n')
            skip = 7;
        body = body.sliced(skip);
    } else {
        delimiter = sniffDelimiter(normalisedText(csvFirstLines(body)));
    }

    csv_parser parser;
    if (csv_init(&parser, CSV_APPEND_NULL) != 0)
        return {};
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
    csv_set_quote(&parser, '"');
    csv_set_space_func(&parser, csvNoSpace);
    csv_set_term_func(&parser, csvIsLineEnd);
    CsvCollector collector;
    qsizetype lines = body.count('\n');
    if (lines == 0)
        lines = body.count('\r');
    // Upper bounds: a UTF-8 byte gives at most one UTF-16 unit, and a row has
    // at most one cell more than it has delimiters.
    collector.rows.reserve(lines + 1, body.count(delimiter) + lines + 1, body.size());
    csv_parse(&parser, body.data(), size_t(body.size()), csvOnField, csvOnRow, &collector);
    csv_fini(&parser, csvOnField, csvOnRow, &collector);
    csv_free(&parser);
    return std::move(collector.rows);
}

} // namespace platform::csv
