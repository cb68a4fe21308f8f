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
