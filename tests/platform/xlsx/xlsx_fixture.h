/*
 * Builds workbooks in memory for tests: markup for the rows is wrapped into sheet parts, a
 * workbook part and its relationships are generated to match, and the whole is zipped into a byte
 * array. The steps are separate functions, so a test can take the list of parts and alter it
 * before zipping.
 */
#pragma once

// Small XLSX workbooks built from their XML parts, so a test shows exactly
// which markup it reads.

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

using XlsxParts = QList<QPair<QString, QByteArray>>;

// Entries are stored in list order, under the names given.
inline QByteArray zipParts(const XlsxParts &parts)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    zip.open(QuaZip::mdCreate);
    for (const auto &[name, data] : parts) {
        QuaZipFile file(&zip);
        file.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
        file.write(data);
        // A zip archive is written one entry at a time, so this one is closed before the next
        // opens.
        file.close();
    }
    // Closing writes the central directory; before that the bytes are not a complete archive.
    zip.close();
    return bytes;
}

// The rows are inserted unescaped, so the caller passes finished XML.
inline QByteArray sheetXml(const QByteArray &rows)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
           + rows + "</sheetData></worksheet>";
}

// A workbook of the given sheets (listed in this order, stored in reverse
// order of file names so that "the first sheet" cannot be guessed from them).
inline XlsxParts workbookParts(const QList<QByteArray> &sheets, const QByteArray &sharedStrings = {},
                               const QByteArray &styles = {}, bool date1904 = false)
{
    QByteArray list;
    QByteArray rels;
    XlsxParts parts;
    for (int i = 0; i < sheets.size(); ++i) {
        // With two sheets, S1 gets rId1 and sheet2.xml, S2 gets rId2 and sheet1.xml. Only the
        // relationship id links a sheet to its file.
        const QByteArray file = "worksheets/sheet" + QByteArray::number(sheets.size() - i) + ".xml";
        list += "<sheet name=\"S" + QByteArray::number(i + 1) + "\" sheetId=\"" + QByteArray::number(i + 1)
                + "\" r:id=\"rId" + QByteArray::number(i + 1) + "\"/>";
        rels += "<Relationship Id=\"rId" + QByteArray::number(i + 1) + "\" Target=\"" + file + "\"/>";
        // Relationship targets are relative to the workbook's folder, hence the "xl/" added only
        // here.
        parts.append({QStringLiteral("xl/") + QString::fromLatin1(file), sheetXml(sheets.at(i))});
    }
    parts.prepend({QStringLiteral("xl/_rels/workbook.xml.rels"),
                   "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + rels
                       + "</Relationships>"});
    // Prepended last, so the workbook part comes first in the archive, then the relationships,
    // then the sheets.
    parts.prepend({QStringLiteral("xl/workbook.xml"),
                   QByteArray("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">")
                       + (date1904 ? "<workbookPr date1904=\"1\"/>" : "") + "<sheets>" + list
                       + "</sheets></workbook>"});
    // Left out when empty, so a workbook without this part can be tested too. The caller gives the
    // inner markup; the root element is added here.
    if (!sharedStrings.isEmpty())
        parts.append({QStringLiteral("xl/sharedStrings.xml"), "<sst>" + sharedStrings + "</sst>"});
    if (!styles.isEmpty())
        parts.append({QStringLiteral("xl/styles.xml"), "<styleSheet>" + styles + "</styleSheet>"});
    return parts;
}

inline QByteArray makeXlsx(const QList<QByteArray> &sheets, const QByteArray &sharedStrings = {},
                           const QByteArray &styles = {}, bool date1904 = false)
{
    return zipParts(workbookParts(sheets, sharedStrings, styles, date1904));
}
