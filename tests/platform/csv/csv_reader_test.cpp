#include "platform/csv/csv_reader.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using platform::csv::readCsv;
using platform::csv::Table;

using namespace Qt::StringLiterals;

namespace {

struct CsvCase
{
    const char *label;
    QByteArray bytes;
    QList<QStringList> rows;
};

void PrintTo(const CsvCase &c, std::ostream *os) { *os << c.label; }

class CsvFixtureTest : public testing::TestWithParam<CsvCase>
{
};

TEST_P(CsvFixtureTest, ReadsRows)
{
    EXPECT_EQ(readCsv(GetParam().bytes).toLists(), GetParam().rows);
}

QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, CsvFixtureTest,
    testing::Values(
        CsvCase{"plain", "Name,Email\nAda,ada@x.io\n", {{"Name", "Email"}, {"Ada", "ada@x.io"}}},
        CsvCase{"byte-order mark", "\xEF\xBB\xBFName,Email\nAda,a@x\n", {{"Name", "Email"}, {"Ada", "a@x"}}},
        CsvCase{"sep line", "sep=;\nName;City,Region\nAda;Paris,FR\n", {{"Name", "City,Region"}, {"Ada", "Paris,FR"}}},
        CsvCase{"semicolons scored", "a;b;c\n1;2;3\n4;5,5;6\n", {{"a", "b", "c"}, {"1", "2", "3"}, {"4", "5,5", "6"}}},
        CsvCase{"tabs scored", "a\tb\tc\n1\t2,5\t3\n", {{"a", "b", "c"}, {"1", "2,5", "3"}}},
        // One "," and one ";" per line: equal scores, the comma comes first.
        CsvCase{"tie goes to comma", "a,b;c\nd,e;f\n", {{"a", "b;c"}, {"d", "e;f"}}},
        // Two pipes per line beat one comma in one line: 2+2+2 against 1.
        CsvCase{"consistent count wins", "a|b|c\nd|e,x|f\n", {{"a", "b", "c"}, {"d", "e,x", "f"}}},
        CsvCase{"no delimiter at all", "Name\nAda\n", {{"Name"}, {"Ada"}}},
        CsvCase{"quoted delimiter and line break",
                "Name,Note\n\"Lovelace, Ada\",\"line one\nline two\"\n",
                {{"Name", "Note"}, {"Lovelace, Ada", "line one\nline two"}}},
        CsvCase{"doubled quotes", "a,b\n\"say \"\"hi\"\"\",x\n", {{"a", "b"}, {"say \"hi\"", "x"}}},
        CsvCase{"CR only equals CR LF", "a,b\r1,2\r", {{"a", "b"}, {"1", "2"}}},
        CsvCase{"CR LF", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        CsvCase{"CR LF inside quotes", "a\r\n\"x\r\ny\"\r\n", {{"a"}, {"x\ny"}}},
        CsvCase{"mixed line ends", "a,b\r\n1,2\r3,4\n5,6", {{"a", "b"}, {"1", "2"}, {"3", "4"}, {"5", "6"}}},
        CsvCase{"blank and all-comma rows dropped", "a,b\n\n,\n1,2\n  \n", {{"a", "b"}, {"1", "2"}, {"  "}}},
        // Not UTF-8: Windows-1252, the five bytes it leaves undefined kept as C1 controls.
        CsvCase{"Windows-1252", "name\nZo\xEB \x80\x96 \xFF\n\x81\x8D\x8F\x90\x9D\n",
                {{"name"}, {u"Zo\u00EB \u20AC\u2013 \u00FF"_s}, {u"\u0081\u008D\u008F\u0090\u009D"_s}}},
        CsvCase{"UTF-16 LE with mark, tabs", utf16(u"Name\tCity\r\nZo\u00EB\t\u6771\u4EAC\r\n"_s, true),
                {{"Name", "City"}, {u"Zo\u00EB"_s, u"\u6771\u4EAC"_s}}},
        CsvCase{"UTF-16 BE with mark, commas", utf16(u"Name,City\nZo\u00EB,Paris\n"_s, false),
                {{"Name", "City"}, {u"Zo\u00EB"_s, "Paris"}}},
        CsvCase{"cells stay texts", "n\n007\n1e3\n", {{"n"}, {"007"}, {"1e3"}}},
        CsvCase{"unterminated quote at end", "a,b\n1,\"open", {{"a", "b"}, {"1", "open"}}},
        CsvCase{"unterminated quote takes the rest", "a,b\n1,\"open\n2,x\n", {{"a", "b"}, {"1", "open\n2,x\n"}}},
        CsvCase{"stray quote mid-field", "a,b\nab\"c,d\n", {{"a", "b"}, {"ab\"c", "d"}}},
        // After a closing quote the field goes on to the next delimiter, as
        // Python's csv reads it; the stray quote costs nothing beyond its cell.
        CsvCase{"text after a closing quote", "id,name,company,city\n1,Ann,\"Acme\" Inc,Paris\n2,Bob,B,Lyon\n",
                {{"id", "name", "company", "city"}, {"1", "Ann", "Acme Inc", "Paris"}, {"2", "Bob", "B", "Lyon"}}},
        CsvCase{"quotes after a closing quote are characters", "a,\"b\"c\"d\",e\n\"x\"\"\"y,z\n",
                {{"a", "bc\"d\"", "e"}, {"x\"y", "z"}}},
        CsvCase{"a blank before a quote makes it a character", "a, \"b\",c\n", {{"a", " \"b\"", "c"}}},
        CsvCase{"trailing delimiter gives an empty cell", "a,b,\n1,2,3\n", {{"a", "b", ""}, {"1", "2", "3"}}},
        // The header line's delimiter wins over ";" lists in later cells.
        CsvCase{"comma header, semicolon lists",
                "Name,Tags\nAnn,vip;eu;2024;q3\nBob,a;b;c;d\nCy,e;f;g;h\n",
                {{"Name", "Tags"}, {"Ann", "vip;eu;2024;q3"}, {"Bob", "a;b;c;d"}, {"Cy", "e;f;g;h"}}},
        CsvCase{"one column of lists", "Tags\na;b;c\nd;e\n", {{"Tags"}, {"a;b;c"}, {"d;e"}}},
        CsvCase{"quoted comma in a semicolon header", "\"Last, First\";Tags\n\"Lovelace, Ada\";vip\n",
                {{"Last, First", "Tags"}, {"Lovelace, Ada", "vip"}}},
        CsvCase{"sep line with CR LF", "sep=;\r\na;b\r\n", {{"a", "b"}}},
        CsvCase{"UTF-8 cells", "Name,City\nZo\xC3\xAB,\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80\n",
                {{"Name", "City"}, {u"Zo\u00EB"_s, u"\u6771\u4EAC \U0001F600"_s}}},
        CsvCase{"empty file", "", {}},
        CsvCase{"only a mark", "\xEF\xBB\xBF", {}}));

// The compact table behind the readers: parts share the text, adding to a
// part keeps every cell where it was, and skipped rows and columns read as
// empty without being stored.
TEST(CsvTableTest, PartsSparseRowsAndDroppedRowsKeepCellsInPlace)
{
    Table table{{"h1", "h2", "h3"}, {"a"}, {"b", "c"}};
    const Table part = table.mid(1);
    EXPECT_EQ(part.toLists(), (QList<QStringList>{{"a"}, {"b", "c"}}));
    EXPECT_EQ(part.cell(1, 1), u"c");
    EXPECT_TRUE(part.cell(0, 5).isEmpty());
    EXPECT_TRUE(table.mid(3).isEmpty());

    Table grown = part;
    grown.append({"d"});
    EXPECT_EQ(grown.toLists(), (QList<QStringList>{{"a"}, {"b", "c"}, {"d"}}));
    EXPECT_EQ(part.size(), 2); // the part itself is unchanged

    table.appendCell(u"dropped");
    table.dropRow();
    table.appendCell(u"kept");
    table.endRow();
    EXPECT_EQ(table.toLists(), (QList<QStringList>{{"h1", "h2", "h3"}, {"a"}, {"b", "c"}, {"kept"}}));
    EXPECT_EQ(table.value(9), QStringList());
    EXPECT_EQ(Table::fromLists(table.toLists()), table);
    EXPECT_NE(table.mid(0, 2), table);

    // A far corner: a million rows, sixteen thousand columns, two cells.
    Table sparse;
    sparse.appendCellAt(0, u"A1");
    sparse.appendCellAt(2, u"C1"); // a small gap is stored as an empty cell
    sparse.endRow();
    sparse.appendEmptyRows(1'048'574);
    sparse.appendCellAt(16'383, u"XFD");
    sparse.endRow();
    EXPECT_EQ(sparse.size(), 1'048'576);
    EXPECT_EQ(sparse.at(0), (QStringList{"A1", "", "C1"}));
    EXPECT_EQ(sparse.width(1), 0);
    EXPECT_EQ(sparse.width(1'048'575), 16'384);
    EXPECT_EQ(sparse.cell(1'048'575, 16'383), u"XFD");
    EXPECT_TRUE(sparse.cell(1'048'575, 16'382).isEmpty());
    EXPECT_EQ(sparse.maxWidth(), 16'384);
    const Table tail = sparse.mid(1'048'570);
    EXPECT_EQ(tail.size(), 6);
    EXPECT_EQ(tail.cell(5, 16'383), u"XFD");
    Table extended = tail;
    extended.append({"more"});
    EXPECT_EQ(extended.size(), 7);
    EXPECT_EQ(extended.cell(5, 16'383), u"XFD");
    EXPECT_EQ(extended.cell(6, 0), u"more");
    EXPECT_EQ(extended.mid(0, 6), tail);
}

// Cells that show a shared text (a workbook's shared strings) read as copies
// would, beside cells of their own, across dropped rows, skipped columns and
// parts, and when the table lets shared text that few cells show go.
TEST(CsvTableTest, SharedCellsReadAsCopiesWould)
{
    const QString shared = u"NewWonLost"_s; // New 0-3, Won 3-6, Lost 6-10
    Table table;
    table.setSharedText(shared);
    table.appendSharedCellAt(0, 0, 3);
    table.appendCell(u"own");
    table.appendSharedCellAt(5, 6, 4); // past a gap: columns are kept
    table.endRow();
    table.appendSharedCellAt(0, 3, 3);
    table.appendCell(u"dropped");
    table.dropRow();
    table.appendSharedCellAt(0, 0, 3);
    table.dropRow(); // only shared cells: the own text in use stays as it was
    table.appendCell(u"kept");
    table.appendSharedCellAt(1, 10, 0); // an empty shared string at the very end
    table.appendSharedCellAt(2, 3, 3);
    table.endRow();
    const Table plain{{"New", "own", "", "", "", "Lost"}, {"kept", "", "Won"}};
    EXPECT_EQ(table, plain);
    EXPECT_EQ(table.toLists(), plain.toLists());

    Table grown = table.mid(1);
    grown.appendSharedCellAt(0, 6, 4);
    grown.appendCell(u"x");
    grown.endRow();
    EXPECT_EQ(grown.toLists(), (QList<QStringList>{{"kept", "", "Won"}, {"Lost", "x"}}));
    EXPECT_EQ(table, plain); // the table the part came from is unchanged

    Table mostShown = table;
    mostShown.dropUnusedSharedText();
    EXPECT_EQ(mostShown, plain);

    Table fewShown;
    fewShown.setSharedText(shared + QString(40, u'z'));
    fewShown.appendCell(u"a");
    fewShown.appendSharedCellAt(1, 3, 3);
    fewShown.endRow();
    fewShown.appendSharedCellAt(0, 3, 3);
    fewShown.endRow();
    fewShown.dropUnusedSharedText();
    fewShown.append({"b"});
    EXPECT_EQ(fewShown.toLists(), (QList<QStringList>{{"a", "Won"}, {"Won"}, {"b"}}));
}

TEST(CsvSniffTest, BlankLinesCountAmongTheTenAndCommaIsTheDefault)
{
    // Ten blank lines hide the semicolons on line 11.
    EXPECT_EQ(platform::csv::sniffDelimiter("\n\n\n\n\n\n\n\n\n\na;b\n"), ',');
    EXPECT_EQ(platform::csv::sniffDelimiter("\n\na;b\n"), ';');
    EXPECT_EQ(platform::csv::sniffDelimiter(""), ',');
    // A quoted line break does not end the line, in the header line too:
    // the ";" inside its quotes does not count there.
    EXPECT_EQ(platform::csv::sniffDelimiter("a;b\n\"x\ny,z,w\";2\n"), ';');
    EXPECT_EQ(platform::csv::sniffDelimiter("a,b,\"1c;\n2;3\",4\r\n5,6,7,8"), ',');
    EXPECT_EQ(platform::csv::sniffDelimiter("\"x|\r\ny|z\";w\r\n1;2"), ';');
}

// A quote that never closes: the rows before it stay, its field takes the
// rest, and the result says where it opened, counting the file's own lines.
TEST(CsvOpenQuoteTest, TellsTheLineOnWhichTheOpenQuoteStarts)
{
    struct Case
    {
        QByteArray bytes;
        qsizetype line;
        qsizetype rows;
    };
    const QList<Case> cases{
        {"a,b\n1,x\n2,\"open\n3,y\n4,z\n", 3, 3},
        {"sep=,\na\n\"open\n", 3, 2},
        {"a\r\n\"two\r\nlines\"\r\n\"open\r\nrest", 4, 3},
        {"a\rb\r\"open", 3, 3},
        {"a,b\n\"closed\",\"also\"\n", 0, 2},
    };
    for (const Case &c : cases) {
        const platform::csv::CsvResult result = platform::csv::readCsvWithReport(c.bytes);
        EXPECT_EQ(result.openQuoteLine, c.line) << c.bytes.toStdString();
        EXPECT_EQ(result.rows.size(), c.rows) << c.bytes.toStdString();
    }
    EXPECT_EQ(platform::csv::openQuoteMessage(3, 1),
              u"A quote opened on line 3 is never closed, so the rest of the file was read into one cell: 1 row read."_s);

    // One stray quote in a thousand rows costs nothing beyond its cell.
    QByteArray file = "1,Ann,\"Acme\" Inc,Paris\n";
    for (int r = 2; r <= 1000; ++r)
        file += QByteArray::number(r) + ",Name" + QByteArray::number(r) + ",Co,City\n";
    const platform::csv::CsvResult stray = platform::csv::readCsvWithReport(file);
    EXPECT_EQ(stray.openQuoteLine, 0);
    ASSERT_EQ(stray.rows.size(), 1000);
    EXPECT_EQ(stray.rows.at(0), (QStringList{"1", "Ann", "Acme Inc", "Paris"}));
    EXPECT_EQ(stray.rows.at(999), (QStringList{"1000", "Name1000", "Co", "City"}));
}

// Random damage to real fixtures: the reader must finish and give rows whose
// cells are valid text, whatever the bytes.
TEST(CsvRobustnessTest, MutatedFixturesNeverCrash)
{
    const QList<QByteArray> seeds{"sep=;\na;b\n1;2\n", "\xEF\xBB\xBFName,Note\n\"x, y\",\"a\nb\"\r\n",
                                  "a\tb\r\"c\"\"d\"\te\r"};
    QRandomGenerator random(20261215);
    const QByteArray alphabet("\",;\t|\r\n \xEF\xBB\xBF\xFF" "a");
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = seeds.at(round % seeds.size());
        const int edits = 1 + int(random.bounded(6));
        for (int e = 0; e < edits; ++e) {
            const qsizetype at = random.bounded(bytes.size() + 1);
            switch (random.bounded(3)) {
            case 0: bytes.insert(at, alphabet.at(random.bounded(alphabet.size()))); break;
            case 1: if (at < bytes.size()) bytes.remove(at, 1); break;
            default: if (at < bytes.size()) bytes[at] = char(random.bounded(256)); break;
            }
        }
        const Table rows = readCsv(bytes);
        for (const QStringList &row : rows) {
            bool anyText = false;
            for (const QString &cell : row)
                anyText = anyText || !cell.isEmpty();
            ASSERT_TRUE(anyText) << "an all-empty row came back for round " << round;
        }
    }
}

} // namespace
