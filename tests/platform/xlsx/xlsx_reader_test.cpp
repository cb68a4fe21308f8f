/*
 * Builds small workbooks in memory, reads them through readFirstSheet and compares the rows or the
 * error. makeXlsx takes the sheets' row XML, then shared strings, styles and a flag for the 1904
 * date system; zipParts packs a list of parts as given, so a test can leave one out or alter it.
 * The checks rest on one contract: a failed read has ok false and no rows, while a workbook
 * without sheets succeeds with hasSheet false.
 */
#include "platform/xlsx/xlsx_reader.h"
#include "tests/platform/xlsx/xlsx_fixture.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using platform::xlsx::readFirstSheet;

namespace {

// A cell's s attribute is a zero-based index into cellXfs, so s="1" is format 14, a built-in date.
// Were the xf under cellStyleXfs counted too, s="1" would land on format 0 and read as a plain
// number. The d in format 165 is quoted text and must not turn a number into a date.
const QByteArray kXlsxStyles = "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\\ hh:mm\"/>"
                               "<numFmt numFmtId=\"165\" formatCode=\"0.00&quot;d&quot;\"/></numFmts>"
                               "<cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs>"
                               "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
                               "<xf numFmtId=\"165\"/></cellXfs>";

TEST(XlsxReaderTest, ReadsTheFirstListedSheetWithEveryKindOfCell)
{
    // Cells with t="s" hold an index into the shared strings: D1 holds 2 and reads Date. C5 has no
    // value yet counts as a cell, which makes row 5 three wide.
    const QByteArray first =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
        "<c r=\"C1\" t=\"inlineStr\"><is><t>Joined</t></is></c><c r=\"D1\" t=\"s\"><v>2</v></c></row>"
        // Row 2 is missing: an empty middle row. Column B is skipped in row 3.
        "<row r=\"3\"><c r=\"A3\"><v>12</v></c><c r=\"C3\" t=\"b\"><v>1</v></c><c r=\"D3\" s=\"1\"><v>45292</v></c></row>"
        "<row r=\"4\"><c r=\"A4\"><v>0.5</v></c><c r=\"B4\"><f>A4*2</f><v>1</v></c>"
        "<c r=\"C4\" t=\"str\"><f>\"x\"&amp;\"y\"</f><v>xy</v></c><c r=\"D4\" s=\"2\"><v>45292.75</v></c></row>"
        "<row r=\"5\"><c r=\"A5\" t=\"b\"><v>0</v></c><c r=\"B5\" s=\"3\"><v>3</v></c><c r=\"C5\"/></row>";
    const QByteArray second = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>other sheet</t></is></c></row>";
    // Entry 1 joins its two runs, and the space that leads the second has to survive. The rPh text
    // is a pronunciation guide, not cell text.
    const QByteArray shared = "<si><t>Name</t></si>"
                              "<si><r><t>Bold</t></r><r><t xml:space=\"preserve\"> part</t></r>"
                              "<rPh><t>ignored</t></rPh></si>"
                              "<si><t>Date</t></si>";

    const auto result = readFirstSheet(makeXlsx({first, second}, shared, kXlsxStyles));

    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.hasSheet);
    // Serial 45292 is 2024-01-01 and .75 of a day is 18:00. Formula cells read as the value stored
    // beside the formula.
    const QList<QStringList> expected{{"Name", "Bold part", "Joined", "Date"},
                                      {}, // short rows stay short: a missing cell reads as ""
                                      {"12", "", "TRUE", "2024-01-01"},
                                      {"0.5", "1", "xy", "2024-01-01 18:00:00"},
                                      {"FALSE", "3", ""}};
    EXPECT_EQ(result.rows.toLists(), expected);
}

// Shared strings read the same however many cells repeat them, and when the
// first sheet shows only a few of a table that other sheets fill.
TEST(XlsxReaderTest, SharedStringsRepeatedOrMostlyUsedElsewhere)
{
    // The empty entry has to keep index 1, or Won would no longer be 2. The strings added below
    // start at 3, hence i + 3.
    const QByteArray used = "<si><t>Open</t></si><si><t/></si><si><t>Won</t></si>";
    QByteArray shared = used;
    QByteArray second;
    for (int i = 0; i < 200; ++i) {
        shared += "<si><t>text of the other sheet " + QByteArray::number(i) + "</t></si>";
        second += "<row r=\"" + QByteArray::number(i + 1) + "\"><c t=\"s\"><v>" + QByteArray::number(i + 3) + "</v></c></row>";
    }
    // D1 is left out and reads as empty. Index 9999 lies past the end of either table and gives an
    // empty text, not a failed read.
    const QByteArray first = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                             "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"E1\" t=\"s\"><v>0</v></c></row>"
                             "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>2</v></c><c r=\"B2\"><v>7</v></c>"
                             "<c r=\"C2\" t=\"s\"><v>9999</v></c><c r=\"D2\" t=\"s\"><v>0</v></c></row>";
    const QList<QStringList> expected{{"Open", "", "Won", "", "Open"}, {"Won", "7", "", "Open"}};

    const auto fewUsed = readFirstSheet(makeXlsx({first, second}, shared));
    ASSERT_TRUE(fewUsed.ok) << fewUsed.error.toStdString();
    EXPECT_EQ(fewUsed.rows.toLists(), expected);

    QByteArray repeated = first;
    for (int r = 3; r <= 400; ++r)
        repeated += "<row r=\"" + QByteArray::number(r) + "\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>2</v></c></row>";
    const auto manyUses = readFirstSheet(makeXlsx({repeated}, used));
    ASSERT_TRUE(manyUses.ok) << manyUses.error.toStdString();
    ASSERT_EQ(manyUses.rows.size(), 400);
    EXPECT_EQ(manyUses.rows.mid(0, 2).toLists(), expected);
    EXPECT_EQ(manyUses.rows.at(399), (QStringList{"Open", "Won"}));
}

TEST(XlsxReaderTest, DateSystems)
{
    // The 1900 system gives serial 60 to a 29 February 1900 that never existed. So 1 counts from
    // 1899-12-31 but 61 from 1899-12-30.
    const QByteArray sheet = "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>1</v></c><c r=\"B1\" s=\"1\"><v>61</v></c></row>";
    const QByteArray styles = "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>";
    EXPECT_EQ(readFirstSheet(makeXlsx({sheet}, {}, styles)).rows.toLists(),
              (QList<QStringList>{{"1900-01-01", "1900-03-01"}}));
    // Here day 0 is 1904-01-01 and 29 February is real, so 61 falls on 2 March.
    EXPECT_EQ(readFirstSheet(makeXlsx({sheet}, {}, styles, true)).rows.toLists(),
              (QList<QStringList>{{"1904-01-02", "1904-03-02"}}));
}

TEST(XlsxReaderTest, WorkbookWithoutSheets)
{
    const auto result = readFirstSheet(makeXlsx({}));
    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(result.hasSheet);
    EXPECT_TRUE(result.rows.isEmpty());
}

TEST(XlsxReaderTest, DamagedFilesFailCleanly)
{
    // Cutting this in half loses the end of the archive, where a zip keeps its directory.
    const QByteArray good = makeXlsx({"<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"});
    struct Damaged
    {
        const char *label;
        QByteArray bytes;
    };
    // The cases fail at different depths, from bytes that are no archive to well-formed XML whose
    // row numbers go backwards.
    const QList<Damaged> cases{
        {"not a zip", "Name,Email\n"},
        {"truncated zip", good.left(good.size() / 2)},
        {"malformed sheet XML", makeXlsx({"<row r=\"1\"><c r=\"A1\"><v>1</c></row>"})},
        {"no workbook part", zipParts({{QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml("")}})},
        {"rows out of order", makeXlsx({"<row r=\"2\"/><row r=\"1\"/>"})},
        {"empty", QByteArray()},
    };
    for (const Damaged &c : cases) {
        const auto result = readFirstSheet(c.bytes);
        EXPECT_FALSE(result.ok) << c.label;
        EXPECT_FALSE(result.error.isEmpty()) << c.label;
        EXPECT_TRUE(result.rows.isEmpty()) << c.label;
    }
}

// What a read costs follows what the sheet holds: a far corner is two cells,
// not a million padded rows; references past a sheet's last row or column
// are refused, naming them.
TEST(XlsxReaderTest, FarReferencesCostNothingAndPastTheLimitsAreRefused)
{
    // These are opposite corners of the largest sheet, 1,048,576 rows by 16,384 columns; padded
    // out, it would hold some 17 billion cells.
    const auto corner = readFirstSheet(makeXlsx({"<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a</t></is></c></row>"
                                                 "<row r=\"1048576\"><c r=\"XFD1048576\"><v>7</v></c></row>"}));
    ASSERT_TRUE(corner.ok) << corner.error.toStdString();
    ASSERT_EQ(corner.rows.size(), 1'048'576);
    EXPECT_EQ(corner.rows.at(0), QStringList{"a"});
    EXPECT_EQ(corner.rows.width(1), 0);
    EXPECT_EQ(corner.rows.width(1'048'575), 16'384);
    EXPECT_EQ(corner.rows.cell(1'048'575, 16'383), u"7");
    EXPECT_TRUE(corner.rows.cell(1'048'575, 0).isEmpty());

    struct Refused
    {
        QByteArray rows;
        const char *named;
    };
    // 99999999999 does not fit in 32 bits, so the message shows whether the number came through
    // whole. B1048577 sits in a row numbered 1: a cell's own reference is checked too.
    const QList<Refused> cases{
        {"<row r=\"1048577\"><c r=\"A1048577\"><v>1</v></c></row>", "row 1048577"},
        {"<row r=\"5\"/><row r=\"99999999999\"/>", "row 99999999999"},
        {"<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>", "cell XFE1"},
        {"<row r=\"1\"><c r=\"AAAA1\"><v>1</v></c></row>", "cell AAAA1"},
        {"<row r=\"1\"><c r=\"B1048577\"><v>1</v></c></row>", "cell B1048577"},
        // Without references, the next row and column count on.
        {"<row r=\"1048576\"><c/></row><row><c/></row>", "row 1048577"},
        {"<row r=\"1\"><c r=\"XFD1\"/><c/></row>", "row 1 has a cell past the last column"},
    };
    for (const Refused &c : cases) {
        const auto result = readFirstSheet(makeXlsx({c.rows}));
        EXPECT_FALSE(result.ok) << c.named;
        EXPECT_TRUE(result.error.contains(QLatin1String(c.named))) << result.error.toStdString();
        EXPECT_TRUE(result.rows.isEmpty());
    }
}

TEST(XlsxReaderTest, RefusesACompressionBomb)
{
    // 64 MB of one character packs to a few tens of kilobytes.
    const QByteArray rows = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + QByteArray(64 << 20, 'a')
                            + "</t></is></c></row>";
    const auto result = readFirstSheet(makeXlsx({rows}));
    EXPECT_FALSE(result.ok);
    // Comparing the exact text keeps a failure for another reason from passing as the size limit.
    EXPECT_EQ(result.error, QStringLiteral("File is too large"));
}

TEST(XlsxReaderTest, MutatedWorkbooksNeverCrash)
{
    const QByteArray good =
        makeXlsx({"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\"><v>2.5</v></c></row>"},
                 "<si><t>x</t></si>", "<cellXfs><xf numFmtId=\"14\"/></cellXfs>");
    // A fixed seed repeats the same mutations on each run, so a crash can be reproduced.
    QRandomGenerator random(35104);
    for (int round = 0; round < 1500; ++round) {
        QByteArray bytes = good;
        // The bound is drawn anew on each pass: the first always runs and a fifth never does, so a
        // round writes one to four bytes.
        for (int e = 0; e < 1 + int(random.bounded(4)); ++e)
            bytes[random.bounded(bytes.size())] = char(random.bounded(256));
        const auto result = readFirstSheet(bytes);
        // A changed byte may leave the workbook readable, so success is allowed.
        if (!result.ok) {
            EXPECT_TRUE(result.rows.isEmpty());
        }
    }
    // Mutating the XML itself, before packing, reaches the parser's error paths.
    const XlsxParts parts = workbookParts({"<row r=\"1\"><c r=\"B1\" t=\"s\"><v>0</v></c></row>"},
                                          "<si><r><t>a</t></r></si>", "<cellXfs><xf numFmtId=\"14\"/></cellXfs>");
    for (int round = 0; round < 1500; ++round) {
        XlsxParts mutated = parts;
        // The reference points into this round's copy, so edits do not pile up in parts.
        // bounded(10) picks among the ten characters and leaves out the closing null.
        auto &part = mutated[random.bounded(mutated.size())].second;
        for (int e = 0; e < 1 + int(random.bounded(4)); ++e)
            part[random.bounded(part.size())] = "<>/\"=0 rAZ"[random.bounded(10)];
        (void)readFirstSheet(zipParts(mutated));
    }
}

TEST(XlsxColumnTest, ReferencesToIndexes)
{
    EXPECT_EQ(platform::xlsx::columnIndex(u"A1"), 0);
    EXPECT_EQ(platform::xlsx::columnIndex(u"Z9"), 25);
    // Letters count in base 26 with A as 1, less one at the end: 26 + 1 - 1 = 26. XFD gives 24 *
    // 676 + 6 * 26 + 4 - 1 = 16383.
    EXPECT_EQ(platform::xlsx::columnIndex(u"AA3"), 26);
    EXPECT_EQ(platform::xlsx::columnIndex(u"XFD1"), 16383);
    EXPECT_EQ(platform::xlsx::columnIndex(u"12"), -1);
    EXPECT_EQ(platform::xlsx::columnIndex(u"ABCD1"), -1);
}

} // namespace
