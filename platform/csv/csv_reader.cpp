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
    QStringList row;
    qsizetype width = 0; // cells of the last row, to size the next one
    bool rowHasText = false;
};

void csvOnField(void *data, size_t length, void *context)
{
    auto *collector = static_cast<CsvCollector *>(context);
    QString cell = data ? QString::fromUtf8(static_cast<const char *>(data), qsizetype(length)) : QString();
    if (!cell.isEmpty())
        collector->rowHasText = true;
    collector->row.append(std::move(cell));
}

void csvOnRow(int, void *context)
{
    auto *collector = static_cast<CsvCollector *>(context);
    collector->width = collector->row.size();
    if (collector->rowHasText)
        collector->rows.append(std::move(collector->row));
    collector->row = QStringList();
    collector->row.reserve(collector->width);
    collector->rowHasText = false;
}

int csvNoSpace(unsigned char) { return 0; }
int csvIsLineEnd(unsigned char c) { return c == '\n' ? 1 : 0; }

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
    // Most files need no change: read them where they are, without a copy.
    QByteArray text;
    QByteArrayView body = bytes;
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.contains('\r') || !csvIsValidUtf8(bytes)) {
        text = normalisedText(bytes);
        body = text;
    }
    char delimiter = 0;
    if (body.startsWith("sep=") && body.size() >= 5 && (body.size() == 5 || body[5] == '\n')) {
        delimiter = body[4];
        body = body.sliced(qMin<qsizetype>(6, body.size()));
    } else {
        delimiter = sniffDelimiter(body);
    }

    csv_parser parser;
    if (csv_init(&parser, CSV_APPEND_NULL) != 0)
        return {};
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
    csv_set_quote(&parser, '"');
    csv_set_space_func(&parser, csvNoSpace);
    csv_set_term_func(&parser, csvIsLineEnd);
    CsvCollector collector;
    collector.rows.reserve(body.count('\n') + 1);
    csv_parse(&parser, body.data(), size_t(body.size()), csvOnField, csvOnRow, &collector);
    csv_fini(&parser, csvOnField, csvOnRow, &collector);
    csv_free(&parser);
    return std::move(collector.rows);
}

} // namespace platform::csv
