#include "platform/csv/csv_reader.h"
#include "platform/csv/csv_writer.h"

#include <gtest/gtest.h>

using platform::csv::writeCsv;

TEST(CsvWriterTest, QuotesOnlyWhatNeedsIt)
{
    const QList<QStringList> rows{{"Name", "Note"},
                                  {"Lovelace, Ada", "said \"hi\""},
                                  {" lead", "trail "},
                                  {"two\nlines", "cr\rhere"},
                                  {QString(), "+44 20"}};
    EXPECT_EQ(writeCsv(rows), QByteArray("Name,Note\r\n"
                                         "\"Lovelace, Ada\",\"said \"\"hi\"\"\"\r\n"
                                         "\" lead\",\"trail \"\r\n"
                                         "\"two\nlines\",\"cr\rhere\"\r\n"
                                         ",+44 20"));
    EXPECT_EQ(writeCsv(QList<QStringList>{}), QByteArray());
    EXPECT_EQ(writeCsv(QList<QStringList>{{}, {}}), QByteArray("\r\n"));
}

TEST(CsvWriterTest, NeutralisesFormulasOnlyWhenAsked)
{
    const QList<QStringList> rows{{"=SUM(A1)", "+1", "-2", "@x", "\tx", "ok"}};
    EXPECT_EQ(writeCsv(rows, {.neutraliseFormulas = true}), QByteArray("'=SUM(A1),'+1,'-2,'@x,'\tx,ok"));
    EXPECT_EQ(writeCsv(rows), QByteArray("=SUM(A1),+1,-2,@x,\tx,ok"));
}

TEST(CsvWriterTest, ReadsBackWhatItWrote)
{
    const QList<QStringList> rows{{"a", "b,c"}, {"x\"y", "multi\nline"}, {"é", " pad "}};
    EXPECT_EQ(platform::csv::readCsv(writeCsv(rows)).toLists(), rows);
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
