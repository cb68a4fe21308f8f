/*
 * Pins how EnvFile turns settings text into a key and value map, first from literals through parse
 * and then from disk through load. The table compares whole maps, so a stray extra key fails a row
 * just as a wrong value does. The load test tells a file that cannot be read from one that merely
 * holds nothing.
 */
#include "platform/env/env_reader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::EnvFile;

TEST(EnvFile, ParseTable)
{
    struct Case { const char *content; QMap<QString, QString> expected; };
    const auto one = [](const char *k, const char *v) {
        return QMap<QString, QString>{{QString::fromUtf8(k), QString::fromUtf8(v)}};
    };
    // Quotes come off as a matching pair: "mismatched' keeps both marks and a lone " stays as the
    // value, while "" gives a present, empty value. A repeated key keeps its last value.
    const Case cases[] = {
        {"BASE_URL=https://api.example.com", one("BASE_URL", "https://api.example.com")},
        {"  KEY  =  value  ", one("KEY", "value")},
        {"# comment\n\n   \n#KEY=no", {}},
        {"  # indented comment", {}},
        {"URL=https://x/?a=1&b=2", one("URL", "https://x/?a=1&b=2")},
        {"A=\"quoted value\"", one("A", "quoted value")},
        {"A='single'", one("A", "single")},
        {"A=\"mismatched'", one("A", "\"mismatched'")},
        {"A=\"", one("A", "\"")},
        {"A=\"\"", one("A", "")},
        {"A=\"  inner blanks  \"", one("A", "  inner blanks  ")},
        {"A=x#not-a-comment", one("A", "x#not-a-comment")},
        {"NO_EQUALS_SIGN", {}},
        {"=value", {}},
        {"EMPTY=", one("EMPTY", "")},
        {"A=1\nA=2", one("A", "2")},
        {"A=1\r\nB=2\r\n", {{QStringLiteral("A"), QStringLiteral("1")}, {QStringLiteral("B"), QStringLiteral("2")}}},
        {"export APPCAST_URL=https://u", one("APPCAST_URL", "https://u")},
        {"exported=1", one("exported", "1")},
        {"\xEF\xBB\xBF" "BOM=1", one("BOM", "1")},
        {"NAME=Zoë", one("NAME", "Zoë")},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EnvFile::parse(c.content), c.expected) << c.content;
}

TEST(EnvFile, LoadReadsAFileAndReportsAMissingOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(EnvFile::load(dir.filePath(QStringLiteral("missing.env"))), std::nullopt);
    EXPECT_EQ(EnvFile::load(dir.path()), std::nullopt) << "a directory is no file";

    QFile file(dir.filePath(QStringLiteral(".env")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BASE_URL=http://127.0.0.1:8000\n# AI_BASE_URL=off\nAPPCAST_URL=\n");
    // Closing flushes the buffered text, which load then reads through its own handle.
    file.close();
    const auto settings = EnvFile::load(file.fileName());
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->value(QStringLiteral("BASE_URL")), u"http://127.0.0.1:8000");
    EXPECT_FALSE(settings->contains(QStringLiteral("AI_BASE_URL")));
    // An empty value still makes a key; the commented-out line makes none.
    EXPECT_TRUE(settings->contains(QStringLiteral("APPCAST_URL")));

    QFile empty(dir.filePath(QStringLiteral("empty.env")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // An empty file gives an empty map, not nullopt.
    EXPECT_EQ(EnvFile::load(empty.fileName()), (QMap<QString, QString>()));
}
