#include "platform/csv/csv_reader.h"
#include "platform/csv/csv_writer.h"

#include <gtest/gtest.h>

using platform::csv::writeCsv;

using namespace Qt::StringLiterals;

TEST(CsvWriterTest, QuotesOnlyWhatNeedsIt)
{
    const QList<QStringList> rows{{"Name", "Note"},
                                  {"Lovelace, Ada", "said \"hi\""},
                                  {" lead", "trail "},
                                  {"two\nlines", "cr\rhere"},
                                  {QString(), "+44 20"},
                                  {"a;b", "c\td", "e|f"}};
    EXPECT_EQ(writeCsv(rows), QByteArray("Name,Note\r\n"
                                         "\"Lovelace, Ada\",\"said \"\"hi\"\"\"\r\n"
                                         "\" lead\",\"trail \"\r\n"
                                         "\"two\nlines\",\"cr\rhere\"\r\n"
                                         ",+44 20\r\n"
                                         "\"a;b\",\"c\td\",\"e|f\""));
    EXPECT_EQ(writeCsv(QList<QStringList>{}), QByteArray());
    EXPECT_EQ(writeCsv(QList<QStringList>{{}, {}}), QByteArray("\r\n"));
}

TEST(CsvWriterTest, NeutralisesFormulasOnlyWhenAsked)
{
    const QList<QStringList> rows{{"=SUM(A1)", "+1", "-2", "@x", "\tx", "ok"}};
    EXPECT_EQ(writeCsv(rows, {.neutraliseFormulas = true}), QByteArray("'=SUM(A1),'+1,'-2,'@x,\"'\tx\",ok"));
    EXPECT_EQ(writeCsv(rows), QByteArray("=SUM(A1),+1,-2,@x,\"\tx\",ok"));
}

TEST(CsvWriterTest, ReadsBackWhatItWrote)
{
    const QList<QStringList> rows{{"a", "b,c"}, {"x\"y", "multi\nline"}, {"é", " pad "}};
    EXPECT_EQ(platform::csv::readCsv(writeCsv(rows)).toLists(), rows);
}

// A first cell that begins with "sep=" is quoted, so the reader does not take
// the first row for the line naming the separator; elsewhere it is plain.
TEST(CsvWriterTest, AFirstCellLikeASeparatorLineReadsBackAsACell)
{
    const QList<QList<QStringList>> tables{{{"sep="}}, {{"sep=;", "b"}, {"c", "d"}}, {{"sep=", "x"}, {"sep=", "y"}}};
    for (const QList<QStringList> &rows : tables)
        EXPECT_EQ(platform::csv::readCsv(writeCsv(rows)).toLists(), rows) << rows.first().first().toStdString();
    EXPECT_EQ(writeCsv(QList<QStringList>{{"sep=", "x"}, {"sep=", "y"}}), QByteArray("\"sep=\",x\r\nsep=,y"));
}

// A first cell that begins with U+FEFF is quoted, so the reader does not take
// the character for the file's byte-order mark and drop it.
TEST(CsvWriterTest, AFirstCellBeginningWithAByteOrderMarkReadsBackWhole)
{
    const QString mark(QChar(0xFEFF));
    const QList<QStringList> rows{{mark + u"id"_s, u"name"_s}, {u"1"_s, u"x"_s}};
    EXPECT_EQ(platform::csv::readCsv(writeCsv(rows)).toLists(), rows);
    const platform::csv::Table table = platform::csv::readCsv(writeCsv(rows));
    EXPECT_EQ(platform::csv::readCsv(writeCsv(table)).toLists(), rows);
}

// What the writer writes, the reader reads back to the same cells: ";" lists
// in a comma file, quotes, line breaks, and a formula neutralised with its
// leading "'" (which is then part of the cell, as a spreadsheet shows it).
TEST(CsvWriterTest, ReadsBackTrickyCellsTheSame)
{
    const QList<QStringList> rows{{"Name", "Tags", "Note", "Formula"},
                                  {"Ann", "vip;eu;2024;q3", "said \"hi\", then\nleft", "=SUM(A1:A3)"},
                                  {"Bob", "a;b;c;d;e;f", "\"Acme\" Inc", "=1+1"},
                                  {"Cy", "x;y", "line\r\nend;", "plain"}};
    QList<QStringList> neutralised = rows;
    neutralised[1][3] = "'=SUM(A1:A3)";
    neutralised[2][3] = "'=1+1";
    // A line break is read back as LF, whatever the cell held.
    neutralised[3][2] = "line\nend;";
    QList<QStringList> asWritten = rows;
    asWritten[3][2] = "line\nend;";
    EXPECT_EQ(platform::csv::readCsv(writeCsv(rows, {.neutraliseFormulas = true})).toLists(), neutralised);
    EXPECT_EQ(platform::csv::readCsv(writeCsv(rows)).toLists(), asWritten);
    // A one-column file of lists stays one column.
    const QList<QStringList> lists{{"Tags"}, {"a;b;c"}, {"d;e;f"}, {"g|h"}};
    EXPECT_EQ(platform::csv::readCsv(writeCsv(lists)).toLists(), lists);
}

// Whatever cells a table holds, writing it and reading the file back gives
// the same table (a line break reads back as LF): cells holding the other
// delimiters the reader may guess, in the header or below it, a quoted line
// break before a ";" in the first row, quotes and marks.
TEST(CsvWriterTest, RoundTripsAwkwardCells)
{
    struct Case
    {
        const char *what;
        QList<QStringList> rows;
        QList<QStringList> readBack = {}; // when it differs from rows
    };
    const QList<Case> cases{
        {"a quoted line break then ; in the first row", {{"a", "b", "1c;\n2;3", "4"}, {"5", "6", "7", "8"}}},
        {"; lists in every row", {{"a;b;c", "d"}, {"1;2;3", "4"}, {"5;6;7", "8"}}},
        {"tabs in every row", {{"x\ty\tz", "w"}, {"1\t2\t3", "4"}}},
        {"pipes in every row", {{"p|q|r", "s"}, {"1|2|3", "4"}}},
        {"a header cell of | over two lines", {{"n", "note\n|x|y|z"}, {"1", "2"}}},
        {"one column of every delimiter", {{"v"}, {";"}, {"\t"}, {"|"}, {","}, {"a;b|c\td,e"}}},
        {"quotes, blanks and empty cells",
         {{"\"", "\"\"", "\"Acme\" Inc", ""}, {" ", "", "x\"", "end "}, {"", "", "", "last"}}},
        {"marks and other scripts", {{"id", u"\uFEFFmark"_s}, {u"Zo\u00EB"_s, u"\u6771\u4EAC \U0001F600"_s}}},
        {"CR and CR LF inside cells", {{"a", "b"}, {"one\rtwo", "three\r\nfour;five"}},
         {{"a", "b"}, {"one\ntwo", "three\nfour;five"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::csv::readCsv(writeCsv(c.rows)).toLists(), c.readBack.isEmpty() ? c.rows : c.readBack);
    }
}
