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

const QString kReplacement(QChar(0xFFFD));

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
        CsvCase{"invalid UTF-8 replaced", "name\nA\xFF" "B\n", {{"name"}, {"A" + kReplacement + "B"}}},
        CsvCase{"cells stay texts", "n\n007\n1e3\n", {{"n"}, {"007"}, {"1e3"}}},
        CsvCase{"unterminated quote at end", "a,b\n1,\"open", {{"a", "b"}, {"1", "open"}}},
        CsvCase{"stray quote mid-field", "a,b\nab\"c,d\n", {{"a", "b"}, {"ab\"c", "d"}}},
        CsvCase{"sep line with CR LF", "sep=;\r\na;b\r\n", {{"a", "b"}}},
        CsvCase{"UTF-8 cells", "Name,City\nZo\xC3\xAB,\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80\n",
                {{"Name", "City"}, {u"Zo\u00EB"_s, u"\u6771\u4EAC \U0001F600"_s}}},
        CsvCase{"empty file", "", {}},
        CsvCase{"only a mark", "\xEF\xBB\xBF", {}}));

// The compact table behind the readers: parts share the text, adding to a
// part or padding rows keeps every cell where it was.
TEST(CsvTableTest, PartsPaddingAndDroppedRowsKeepCellsInPlace)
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
    table.padRowsTo(3);
    EXPECT_EQ(table.toLists(), (QList<QStringList>{{"h1", "h2", "h3"}, {"a", "", ""}, {"b", "c", ""}, {"kept", "", ""}}));
    EXPECT_EQ(table.value(9), QStringList());
    EXPECT_EQ(Table::fromLists(table.toLists()), table);
    EXPECT_NE(table.mid(0, 2), table);
}

TEST(CsvSniffTest, BlankLinesCountAmongTheTenAndCommaIsTheDefault)
{
    // Ten blank lines hide the semicolons on line 11.
    EXPECT_EQ(platform::csv::sniffDelimiter("\n\n\n\n\n\n\n\n\n\na;b\n"), ',');
    EXPECT_EQ(platform::csv::sniffDelimiter("\n\na;b\n"), ';');
    EXPECT_EQ(platform::csv::sniffDelimiter(""), ',');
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
