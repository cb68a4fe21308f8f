/*
 * Reads the first worksheet of a zipped workbook into a table of cell texts. readFirstSheet takes
 * one part after another from the same archive: the workbook names the sheet, the relations give
 * its path, the shared strings and styles tell how to read its cells, and the sheet comes last
 * because it needs them all. The shared strings and the sheet are streamed into the XML reader,
 * the other parts are read whole. The helpers report trouble by throwing XlsxFailure, which
 * readFirstSheet turns into the result's error text.
 */
#include "platform/xlsx/xlsx_reader.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QLocale>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

namespace platform::xlsx {

namespace {

// Its message is the text the caller gets to see, carried as UTF-8; it does not leave
// readFirstSheet.
struct XlsxFailure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

const QString kXlsxUnreadable = QStringLiteral("The file is not a readable XLSX workbook");
const QString kXlsxTooLarge = QStringLiteral("File is too large");

// The unpacked size of the archive's current part, refused when it is too
// large or packed implausibly tightly.
qint64 xlsxCheckedPartSize(QuaZip &zip)
{
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info))
        throw XlsxFailure(kXlsxUnreadable.toStdString());
    const qint64 unpacked = qint64(info.uncompressedSize);
    const qint64 packed = qint64(info.compressedSize);
    if (unpacked > kMaxPartBytes)
        throw XlsxFailure(kXlsxTooLarge.toStdString());
    // The ratio is tested only above 1 MiB, so a small part may be packed as tightly as it likes.
    // A part of 3 MiB packed into 3 KiB has a ratio of 1024. The test for `packed <= 0` stands
    // first to keep the division from a zero.
    if (unpacked > (qint64(1) << 20) && (packed <= 0 || unpacked / packed > kMaxPackingRatio))
        throw XlsxFailure(kXlsxTooLarge.toStdString());
    return unpacked;
}

// A part as it unpacks, for a reader that takes it piece by piece. The
// stored size may lie: past it the stream fails.
class XlsxPartStream : public QIODevice
{
public:
    // `source` is not owned: it must be open and outlive the stream. `limit` is the unpacked size
    // the archive states for the part.
    XlsxPartStream(QIODevice *source, qint64 limit) : m_source(source), m_limit(limit) {}
    bool isSequential() const override { return true; }
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = m_source->read(data, maxSize);
        // An error (-1) must not lower the count.
        m_count += qMax<qint64>(n, 0);
        if (n < 0 || m_count > m_limit) {
            // Remembered because an XML reader only notices that no more data comes;
            // xlsxStreamPart asks for the cause once the reading is over.
            m_failed = true;
            return -1;
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice *m_source;
    qint64 m_limit;
    qint64 m_count = 0;
    bool m_failed = false;
};

// Hands the part to `read` as a stream, so that it is never held whole;
// false when the archive has no such part.
template <typename Read>
bool xlsxStreamPart(QuaZip &zip, const QString &name, Read &&read)
{
    if (!zip.setCurrentFile(name, QuaZip::csInsensitive))
        return false;
    const qint64 unpacked = xlsxCheckedPartSize(zip);
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        throw XlsxFailure(kXlsxUnreadable.toStdString());
    XlsxPartStream stream(&file, unpacked);
    stream.open(QIODevice::ReadOnly);
    // Called once at most, so `read` may move from what it captures. An exception thrown in it
    // passes through to readFirstSheet.
    read(&stream);
    // The part's checksum is compared on closing, so the zip error has to be asked for after this.
    file.close();
    if (stream.failed() || file.getZipError() != UNZ_OK)
        throw XlsxFailure(kXlsxUnreadable.toStdString());
    return true;
}

// The part's bytes, nothing when the archive has no such part.
std::optional<QByteArray> xlsxReadPart(QuaZip &zip, const QString &name)
{
    if (!zip.setCurrentFile(name, QuaZip::csInsensitive))
        return std::nullopt;
    const qint64 unpacked = xlsxCheckedPartSize(zip);

    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        throw XlsxFailure(kXlsxUnreadable.toStdString());
    QByteArray data;
    // xlsxCheckedPartSize has already bounded the stated size, so a false one cannot reserve more
    // than kMaxPartBytes.
    data.reserve(qsizetype(qMin<qint64>(unpacked, kMaxPartBytes)));
    char chunk[64 * 1024];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0)
            throw XlsxFailure(kXlsxUnreadable.toStdString());
        if (n == 0)
            break;
        // The stored sizes may lie: the unpacked bytes themselves are counted.
        if (data.size() + n > unpacked || data.size() + n > kMaxPartBytes)
            throw XlsxFailure(kXlsxUnreadable.toStdString());
        data.append(chunk, qsizetype(n));
    }
    file.close();
    // A part shorter than stated is refused here, a longer one already in the loop. A wrong
    // checksum shows only now that the file is closed.
    if (file.getZipError() != UNZ_OK || data.size() != unpacked)
        throw XlsxFailure(kXlsxUnreadable.toStdString());
    return data;
}

// For use after a loop over atEnd(), which is true after an error as well: without this a broken
// part would pass for a short one.
void xlsxCheck(const QXmlStreamReader &xml)
{
    if (xml.hasError())
        throw XlsxFailure(kXlsxUnreadable.toStdString());
}

// The text of the element the reader stands on (a <si> or an <is>): its <t>
// runs joined, phonetic runs (<rPh>) left out. Ends on the element's end.
QString xlsxRunText(QXmlStreamReader &xml)
{
    QString text;
    const QStringView outer = xml.name();
    // A copy, because the view from name() does not outlast the next readNext.
    const QString outerName = outer.toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // Runs "Hel" and "lo" in one element give "Hello". readElementText moves past the end tag
        // of its own element, so the branch below does not meet it.
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                text += xml.readElementText();
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == outerName)
                break;
        }
    }
    xlsxCheck(xml);
    return text;
}

// The shared strings, back to back in one buffer (a list of strings would
// take three times the room). The rows take the buffer over, and their cells
// show pieces of it: a text that a thousand cells repeat is held once.
struct XlsxSharedStrings
{
    QString text;
    // Where each string ends in `text`, at four bytes an entry. "ab", "" and "cde" give the text
    // "abcde" and the ends 2, 2, 5: string 2 starts at 2 and has the length 5 - 2 = 3, string 1
    // has the length 0.
    QList<quint32> ends;

    qsizetype size() const { return ends.size(); }
    qsizetype start(qsizetype i) const { return i == 0 ? 0 : qsizetype(ends.at(i - 1)); }
    qsizetype length(qsizetype i) const { return qsizetype(ends.at(i)) - start(i); }
};

XlsxSharedStrings xlsxSharedStrings(QIODevice *data)
{
    XlsxSharedStrings strings;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si") {
            const QString run = xlsxRunText(xml);
            // Grown by half, not doubled: the buffer is most of what a
            // workbook of distinct texts holds.
            if (strings.text.size() + run.size() > strings.text.capacity())
                strings.text.reserve(std::max(strings.text.size() + run.size(),
                                              strings.text.capacity() + strings.text.capacity() / 2 + 64));
            strings.text += run;
            if (strings.text.size() > qsizetype(0xFFFFFFFFu))
                throw XlsxFailure(kXlsxTooLarge.toStdString());
            // An empty string gets an entry too, since cells refer to strings by position. The
            // cast loses nothing after the size check above.
            strings.ends.append(quint32(strings.text.size()));
        }
    }
    xlsxCheck(xml);
    // Gives back the spare room of the last growth, as the table keeps this buffer.
    strings.text.squeeze();
    return strings;
}

// Drops what is not a placeholder (quoted text, escaped characters, anything in brackets) and
// looks for a date or hour letter in the rest. "[Red]0.00" leaves "0.00" and is no date, although
// "Red" holds a "d"; "dd/mm/yyyy" is one.
bool xlsxIsDateFormatCode(const QString &code)
{
    QString plain;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (quoted) {
            quoted = c != u'"';
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is literal (or padding)
        } else if (c == u'[') {
            ++bracket;
        } else if (c == u']') {
            // A stray "]" must not take the depth below zero, or the rest of the code would be
            // skipped.
            bracket = qMax(0, bracket - 1);
        } else if (bracket == 0) {
            plain += c.toLower();
        }
    }
    for (const QChar c : plain) {
        if (c == u'd' || c == u'm' || c == u'y' || c == u'h')
            return true;
    }
    return false;
}

// For each cell style (index of cellXfs), whether it shows a date.
QList<bool> xlsxDateStyles(const QByteArray &data)
{
    // Filled from the numFmt elements, which the format places before cellXfs, so custom ids are
    // known by the time the xf elements refer to them.
    QHash<int, bool> customIsDate;
    QList<bool> styles;
    QXmlStreamReader xml(data);
    // xf elements also stand in cellStyleXfs; counting those would shift the index that a cell's
    // "s" attribute uses.
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const auto attrs = xml.attributes();
            if (xml.name() == u"numFmt") {
                customIsDate.insert(attrs.value(QLatin1String("numFmtId")).toInt(),
                                    xlsxIsDateFormatCode(attrs.value(QLatin1String("formatCode")).toString()));
            } else if (xml.name() == u"cellXfs") {
                inCellXfs = true;
            } else if (xml.name() == u"xf" && inCellXfs) {
                const int id = attrs.value(QLatin1String("numFmtId")).toInt();
                // Ids 14 to 22 are built-in date and time formats, which a workbook uses without
                // defining them. Each xf adds an entry, date or not, to keep the positions in
                // step.
                styles.append((id >= 14 && id <= 22) || customIsDate.value(id, false));
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    xlsxCheck(xml);
    return styles;
}

QString xlsxNumberText(double value)
{
    // Whole numbers are written without decimals or exponent: 3.0 gives "3". Below 1e15 they
    // convert to qint64 exactly, and the finite test comes first because converting an infinity is
    // undefined. Other values take the shortest digits that read back the same, so 0.1 gives "0.1"
    // and 1e15 gives "1e+15".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A serial counts days from a base, with the time of day as its fraction: 45000.5 in the 1900
// system gives "2023-03-15 12:00:00", and 45000 the date alone. A serial out of range is shown as
// a number.
QString xlsxDateText(double serial, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465.0) // after 9999-12-31
        return xlsxNumberText(serial);
    qint64 days = qint64(std::floor(serial));
    qint64 seconds = qint64(std::llround((serial - double(days)) * 86400.0));
    // Rounding can reach a whole day: a fraction of 0.999999 is 86399.9 seconds, which becomes
    // 86400. Without the carry the time would wrap to midnight of the day just ending. It also has
    // to come before the base is chosen by the day count.
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    // The 1900 system counts a 29 February 1900 that never was, so serials after it are one day
    // ahead. 59 days from 1899-12-31 give 1900-02-28, and 61 days from 1899-12-30 give 1900-03-01.
    QDate base;
    if (date1904)
        base = QDate(1904, 1, 1);
    else if (days < 61) // before the phantom 29 February 1900
        base = QDate(1899, 12, 31);
    else
        base = QDate(1899, 12, 30);
    const QDate day = base.addDays(days);
    if (seconds == 0)
        return day.toString(QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    return day.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + time.toString(QStringLiteral("HH:mm:ss"));
}

struct XlsxWorkbook
{
    QString firstSheetRelId;
    bool hasSheet = false;
    bool date1904 = false;
};

XlsxWorkbook xlsxWorkbook(const QByteArray &data)
{
    XlsxWorkbook book;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attrs = xml.attributes();
        if (xml.name() == u"workbookPr") {
            const QStringView flag = attrs.value(QLatin1String("date1904"));
            book.date1904 = flag == u"1" || flag.compare(u"true", Qt::CaseInsensitive) == 0;
        } else if (xml.name() == u"sheet" && !book.hasSheet) {
            // Set whether or not the sheet has an id; the sheets after the first are passed over.
            book.hasSheet = true;
            for (const auto &attr : attrs) {
                if (attr.name() == u"id") // r:id, whatever the prefix
                    book.firstSheetRelId = attr.value().toString();
            }
        }
    }
    xlsxCheck(xml);
    return book;
}

// A target is relative to the workbook's folder: "worksheets/sheet2.xml" gives
// "xl/worksheets/sheet2.xml". One with a leading slash counts from the archive's root and only
// loses the slash, as names in the archive have none. Empty when no relation has the id, and
// readFirstSheet then takes its default path.
QString xlsxSheetPath(const QByteArray &rels, const QString &relId)
{
    QXmlStreamReader xml(rels);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship"
            && xml.attributes().value(QLatin1String("Id")) == relId) {
            QString target = xml.attributes().value(QLatin1String("Target")).toString();
            if (target.startsWith(u'/'))
                return target.mid(1);
            while (target.startsWith(u"./"))
                target = target.mid(2);
            return QStringLiteral("xl/") + target;
        }
    }
    xlsxCheck(xml);
    return {};
}

// The last row and column a worksheet can have.
constexpr qint64 kXlsxLastRow = 1'048'576;
// Counted from 0, while kXlsxLastRow is counted from 1.
constexpr int kXlsxLastColumn = 16'383; // XFD

[[noreturn]] void xlsxRefuse(const QString &what)
{
    throw XlsxFailure(what.toStdString());
}

// The column and row of a cell reference ("BC12" → 54, 12); the column is -1
// without letters, the row 0 without digits. Letters past XFD and rows past
// the last row are refused, naming the cell.
std::pair<int, qint64> xlsxCellReference(QStringView reference)
{
    qsizetype i = 0;
    qint64 column = 0;
    for (; i < reference.size(); ++i) {
        // Setting the bit 0x20 turns A to Z into a to z, so both cases count alike.
        const char16_t u = reference.at(i).unicode() | 0x20;
        if (u < u'a' || u > u'z')
            break;
        // Letters are digits in base 26 that count from 1: B is 2, BC is 2 * 26 + 3 = 55, and so
        // index 54. The cap is one more than XFD's 16384: a long run of letters cannot overflow,
        // yet is still seen to lie too far out.
        column = std::min<qint64>(column * 26 + (u - u'a' + 1), kXlsxLastColumn + 2);
    }
    qint64 row = 0;
    for (qsizetype j = i; j < reference.size() && reference.at(j).isDigit(); ++j)
        row = std::min<qint64>(row * 10 + reference.at(j).digitValue(), kXlsxLastRow + 1);
    if (column > kXlsxLastColumn + 1)
        xlsxRefuse(QStringLiteral("The sheet's cell %1 lies past the last column a sheet can have (XFD)")
                       .arg(reference.toString()));
    if (row > kXlsxLastRow)
        xlsxRefuse(QStringLiteral("The sheet's cell %1 lies past the last row a sheet can have (1048576)")
                       .arg(reference.toString()));
    return {i == 0 ? -1 : int(column - 1), row};
}

// Builds the table in one pass, so rows and cells must come in rising order: a gap is filled with
// empty ones, while a position that repeats or goes back fails the read.
platform::csv::Table xlsxSheetRows(QIODevice *data, XlsxSharedStrings shared, const QList<bool> &dateStyles,
                                   bool date1904)
{
    platform::csv::Table rows;
    // Only the text moves into the table; `shared.ends` stays, and start() and length() below need
    // nothing else.
    rows.setSharedText(std::move(shared.text));
    QXmlStreamReader xml(data);
    bool inRow = false; // a row element has begun and its row is not ended yet
    int nextColumn = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row") {
            // A row is ended when the next one begins, and the last one after the loop, because
            // end tags are passed over here. This has to come before rows.size() is used to place
            // the new row.
            if (inRow)
                rows.endRow();
            bool ok = false;
            const QStringView written = xml.attributes().value(QLatin1String("r"));
            const qint64 number = written.toLongLong(&ok);
            // The written number counts from 1; without a usable one the row follows the last.
            // After 2 rows, a row numbered 5 gets index 4, and 4 - 2 = 2 empty rows go in before
            // it.
            const qint64 index = ok && number >= 1 ? number - 1 : rows.size();
            if (index >= kXlsxLastRow)
                xlsxRefuse(QStringLiteral("The sheet's row %1 lies past the last row a sheet can have (1048576)")
                               .arg(ok ? written.toString() : QString::number(index + 1)));
            if (index < rows.size())
                throw XlsxFailure(kXlsxUnreadable.toStdString());
            rows.appendEmptyRows(index - rows.size());
            inRow = true;
            nextColumn = 0;
        } else if (xml.name() == u"c" && inRow) {
            const auto attrs = xml.attributes();
            // Only the column is taken, since the row element has set the row, but a reference
            // with a row past the limit is still refused.
            int column = xlsxCellReference(attrs.value(QLatin1String("r"))).first;
            if (column < 0)
                column = nextColumn;
            if (column < nextColumn)
                throw XlsxFailure(kXlsxUnreadable.toStdString());
            // Met by cells without a reference, which are counted on from the cell before; a
            // written column past XFD was refused in xlsxCellReference.
            if (column > kXlsxLastColumn)
                xlsxRefuse(QStringLiteral("The sheet's row %1 has a cell past the last column a sheet can have (XFD)")
                               .arg(rows.size() + 1));
            const QString type = attrs.value(QLatin1String("t")).toString();
            const int style = attrs.value(QLatin1String("s")).toInt();
            QString value;
            QString inlineText;
            bool hasInline = false;
            // Reads up to this cell's end tag. The text readers called here stop on the end tags
            // of their own elements and leave this one to the loop.
            while (!xml.atEnd()) {
                const auto inner = xml.readNext();
                if (inner == QXmlStreamReader::StartElement) {
                    if (xml.name() == u"v")
                        value = xml.readElementText();
                    else if (xml.name() == u"is") {
                        inlineText = xlsxRunText(xml);
                        hasInline = true;
                    }
                } else if (inner == QXmlStreamReader::EndElement && xml.name() == u"c") {
                    break;
                }
            }
            xlsxCheck(xml);
            QString text;
            // The value of an "s" cell is a position in the shared strings, not a text. One that
            // is no number or out of range gives an empty cell.
            if (type == u"s") {
                bool ok = false;
                const qsizetype i = value.toLongLong(&ok);
                if (ok && i >= 0 && i < shared.size())
                    rows.appendSharedCellAt(column, shared.start(i), shared.length(i));
                else
                    rows.appendCellAt(column, {});
                nextColumn = column + 1;
                continue;
            } else if (type == u"inlineStr") {
                text = hasInline ? inlineText : value;
            } else if (type == u"b") {
                text = value.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                // A boolean cell without a value stays blank and does not read as FALSE.
                if (value.isEmpty())
                    text.clear();
            } else if (type == u"str" || type == u"e" || type == u"d") {
                text = value;
            } else if (!value.isEmpty()) {
                bool ok = false;
                // What is left counts as a number, and its style decides whether it reads as a
                // date. A cell without "s" gets style 0, the first one. A value that does not
                // parse is shown as written.
                const double number = value.toDouble(&ok);
                if (!ok)
                    text = value;
                else if (style >= 0 && style < dateStyles.size() && dateStyles.at(style))
                    text = xlsxDateText(number, date1904);
                else
                    text = xlsxNumberText(number);
            }
            rows.appendCellAt(column, text);
            nextColumn = column + 1;
        }
    }
    xlsxCheck(xml);
    if (inRow)
        rows.endRow();
    rows.dropUnusedSharedText();
    return rows;
}

} // namespace

// Counts as xlsxCellReference does, but answers -1 where there are no letters or more than three,
// and does not throw: "BC12" gives 54, "12" and "ABCD1" give -1. Three letters at most also keep
// the index from overflowing.
int columnIndex(QStringView reference)
{
    int index = 0;
    int letters = 0;
    for (const QChar c : reference) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            index = index * 26 + (u - u'A' + 1);
        else if (u >= u'a' && u <= u'z')
            index = index * 26 + (u - u'a' + 1);
        else
            break;
        if (++letters > 3)
            return -1;
    }
    return letters == 0 ? -1 : index - 1;
}

XlsxResult readFirstSheet(const QByteArray &bytes)
{
    XlsxResult result;
    if (bytes.size() > kMaxPartBytes) {
        result.error = kXlsxTooLarge;
        return result;
    }
    // QBuffer wants a pointer to an array that is not const; the copy shares its bytes with the
    // caller's. The order of these three matters: the archive is destroyed first, then the buffer,
    // then the bytes under them.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip)) {
        result.error = kXlsxUnreadable;
        return result;
    }
    try {
        const std::optional<QByteArray> workbookPart = xlsxReadPart(zip, QStringLiteral("xl/workbook.xml"));
        if (!workbookPart)
            throw XlsxFailure(kXlsxUnreadable.toStdString());
        const XlsxWorkbook book = xlsxWorkbook(*workbookPart);
        if (!book.hasSheet) {
            // A workbook without sheets is no failure: ok is set, but hasSheet is not, which tells
            // it from a sheet without rows.
            result.ok = true;
            return result;
        }
        QString sheetPath;
        if (const auto rels = xlsxReadPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels")))
            sheetPath = xlsxSheetPath(*rels, book.firstSheetRelId);
        if (sheetPath.isEmpty())
            sheetPath = QStringLiteral("xl/worksheets/sheet1.xml");
        XlsxSharedStrings shared;
        // The answer is not needed: without this part the list stays empty, and cells that point
        // into it come out empty.
        xlsxStreamPart(zip, QStringLiteral("xl/sharedStrings.xml"),
                       [&](QIODevice *part) { shared = xlsxSharedStrings(part); });
        // Stays empty without a styles part, and every number is then shown as a number.
        QList<bool> dateStyles;
        if (const auto part = xlsxReadPart(zip, QStringLiteral("xl/styles.xml")))
            dateStyles = xlsxDateStyles(*part);
        const bool hasSheetPart = xlsxStreamPart(zip, sheetPath, [&](QIODevice *part) {
            result.rows = xlsxSheetRows(part, std::move(shared), dateStyles, book.date1904);
        });
        if (!hasSheetPart)
            throw XlsxFailure(kXlsxUnreadable.toStdString());
        result.hasSheet = true;
        result.ok = true;
    } catch (const XlsxFailure &failure) {
        // Starts afresh, so that nothing set before the failure goes out with the error.
        result = XlsxResult();
        result.error = QString::fromStdString(failure.what());
    } catch (const std::bad_alloc &) {
        // Running out of memory is reported as a file that is too large. Exceptions of other kinds
        // pass on to the caller.
        result = XlsxResult();
        result.error = kXlsxTooLarge;
    }
    return result;
}

} // namespace platform::xlsx
