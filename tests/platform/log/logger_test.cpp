#include "platform/log/logger.h"
#include "tests/support/log_capture.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace platform;
using namespace Qt::StringLiterals;

namespace {

QJsonObject loggerParsed(const QByteArray &text) { return QJsonDocument::fromJson(text).object(); }

} // namespace

// Bodies are logged by their shape: keys and counts, never a value, so
// neither a credential nor a person's name, e-mail or phone reaches a line.
TEST(LogShape, BodiesJsonFormAndOther)
{
    struct Case { QByteArray body; QByteArray expected; };
    const Case cases[] = {
        {R"({"refresh":"abc","n":1})", "<JSON object, 23 bytes: n refresh>"},
        {R"({"count":2,"results":[{"name":"Ada"},{"name":"Bo"}],"user":{"email":"a@b.c","auth":{"token":"t"}}})",
         "<JSON object, 98 bytes: count results[2] user{auth email}>"},
        {R"([{"access":"x"}])", "<JSON array of 1 entries, 16 bytes>"},
        {"username=bob%40x.io&password=secret&otp=1", "<form, 41 bytes: username password otp>"},
        {"pass%77ord=abc&my+token=q&a=", "<form, 28 bytes: password my token a>"},
        {"plain text, password=abc", "<24 bytes, not JSON>"},
        {"<html>error</html>", "<18 bytes, not JSON>"},
        {"", "<empty>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(log::bodyShape(c.body), c.expected) << c.body.toStdString();

    // A page of records: its size, never its rows.
    QJsonArray contacts;
    for (int i = 0; i < 100; ++i)
        contacts.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("Person %1").arg(i)},
                                    {QStringLiteral("phone"), QStringLiteral("+1555000%1").arg(i)}});
    const QByteArray arrayBody = QJsonDocument(contacts).toJson(QJsonDocument::Compact);
    EXPECT_EQ(log::bodyShape(arrayBody), "<JSON array of 100 entries, " + QByteArray::number(arrayBody.size()) + " bytes>");

    EXPECT_EQ(log::jsonShape(loggerParsed(R"({"email":"a@b.c","tags":[1,2],"p":{"x":1}})")), u"<JSON object: email p{x} tags[2]>");
    EXPECT_EQ(log::jsonShape(QJsonValue(QStringLiteral("a@b.c"))), u"<text>");
    EXPECT_EQ(log::jsonShape(QJsonValue(5551234)), u"<number>");
    EXPECT_EQ(log::jsonShape(QJsonValue(true)), u"<true>");
}

// An address by its shape: the path and the query's keys, never a value, a
// user name, a password or the fragment.
TEST(LogShape, AddressesKeepThePathAndTheQueryKeys)
{
    struct Case { QString address; QString expected; };
    const Case cases[] = {
        {u"https://api.example.com/contacts/?page=2&search=ada%40example.com&email=ada@example.com"_s,
         u"https://api.example.com/contacts/?page&search&email"_s},
        {u"https://api.example.com/contacts/7/"_s, u"https://api.example.com/contacts/7/"_s},
        {u"https://bob:secret@api.example.com:8443/a/?token=x#frag=y"_s, u"https://api.example.com:8443/a/?token"_s},
        {u"https://api.example.com?flag&q=Ada%20King&&"_s, u"https://api.example.com?flag&q"_s},
        {u"/records/?name=Ada"_s, u"/records/?name"_s},
        {u""_s, u""_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(log::urlShape(c.address), c.expected) << c.address.toStdString();
}

TEST(LogMask, AuthorizationHeaderAndFieldKeys)
{
    const QMap<QString, QString> headers{{QStringLiteral("authorization"), QStringLiteral("Bearer eyJ.abc.def")},
                                         {QStringLiteral("Accept"), QStringLiteral("application/json")},
                                         {QStringLiteral("X-Refresh-Token"), QStringLiteral("r")}};
    const auto masked = log::maskHeaders(headers);
    EXPECT_EQ(masked.value(QStringLiteral("authorization")), u"Bearer ***");
    EXPECT_EQ(masked.value(QStringLiteral("Accept")), u"application/json");
    EXPECT_EQ(masked.value(QStringLiteral("X-Refresh-Token")), u"***");

    struct Case { const char *value; const char *expected; };
    const Case cases[] = {{"Bearer ", "Bearer ***"}, {"bearer x", "bearer ***"}, {"Basic dXNlcjpw", "***"}, {"raw", "***"}};
    for (const Case &c : cases)
        EXPECT_EQ(log::maskAuthorization(QString::fromUtf8(c.value)), QString::fromUtf8(c.expected)) << c.value;

    const QList<std::pair<QByteArray, QByteArray>> raw{{"AUTHORIZATION", "Bearer t"}, {"Content-Type", "x"}};
    const auto rawMasked = log::maskHeaders(raw);
    EXPECT_EQ(rawMasked.at(0), (std::pair<QByteArray, QByteArray>("AUTHORIZATION", "Bearer ***")));
    EXPECT_EQ(rawMasked.at(1), raw.at(1));

    EXPECT_EQ(log::fieldsShape({{QStringLiteral("password"), QStringLiteral("p")}, {QStringLiteral("name"), QStringLiteral("Ada")}}),
              u"{name, password}");

    // Keys that name a sending service's key or any secret are masked too.
    for (const char *key : {"resend_api_key", "X-Api-Key", "client_secret"})
        EXPECT_TRUE(log::isSensitiveKey(QString::fromUtf8(key))) << key;
    EXPECT_FALSE(log::isSensitiveKey(QStringLiteral("sender_email")));
}

TEST(Logger, WritesPrefixedLinesAndNeverATokenThroughTheHelpers)
{
    LogCapture capture(LogCapture::Lines::tagged);
    log::debug(u"API => ", u"https://h/records/");
    log::info(u"fetchLeads: ", u"done");
    log::warning(u"W ", u"w");
    log::error(u"E ", u"e");
    log::debugJson(u"REQUEST BODY => ", loggerParsed(R"({"email":"a@b.c","password":"hunter2"})"));
    log::debugJson(u"VALUE => ", QJsonValue(5));
    log::debugBody(u"RESPONSE BODY => ", R"({"access":"eyJaaa","refresh":"eyJrrr","user":{"id":1}})");
    log::debugHeaders(u"HEADERS => ", QMap<QString, QString>{{QStringLiteral("Authorization"), QStringLiteral("Bearer eyJaaa")},
                                                            {QStringLiteral("Accept"), QStringLiteral("*/*")}});
    log::debugHeaders(u"HEADERS => ", QList<std::pair<QByteArray, QByteArray>>{{"Authorization", "Bearer eyJbbb"}});
    log::debugFields(u"FIELDS => ", {{QStringLiteral("otp"), QStringLiteral("123456")}});

    const QStringList expected{
        QStringLiteral("D rivevad API => https://h/records/"),
        QStringLiteral("I rivevad fetchLeads: done"),
        QStringLiteral("W rivevad W w"),
        QStringLiteral("E rivevad E e"),
        QStringLiteral("D rivevad REQUEST BODY => <JSON object: email password>"),
        QStringLiteral("D rivevad VALUE => <number>"),
        QStringLiteral("D rivevad RESPONSE BODY => <JSON object, 54 bytes: access refresh user{id}>"),
        QStringLiteral("D rivevad HEADERS => {Accept: */*, Authorization: Bearer ***}"),
        QStringLiteral("D rivevad HEADERS => {Authorization: Bearer ***}"),
        QStringLiteral("D rivevad FIELDS => {otp}"),
    };
    EXPECT_EQ(LogCapture::lines(), expected);
    for (const QString &line : LogCapture::lines()) {
        EXPECT_FALSE(line.contains(u"eyJ")) << line.toStdString();
        EXPECT_FALSE(line.contains(u"hunter2")) << line.toStdString();
        EXPECT_FALSE(line.contains(u"123456")) << line.toStdString();
        EXPECT_FALSE(line.contains(u"a@b.c")) << line.toStdString();
    }
}

TEST(Logger, DebugLinesOffWritesNothing)
{
    LogCapture capture(LogCapture::Lines::tagged);
    LogCapture::enableDebug(false);
    EXPECT_FALSE(log::debugEnabled());
    log::debug(u"API => ", u"x");
    log::debugJson(u"BODY => ", QJsonObject{});
    log::warning(u"W ", u"still written");
    LogCapture::enableDebug(true);
    EXPECT_EQ(LogCapture::lines(), QStringList{QStringLiteral("W rivevad W still written")});
}

// With no logging rules (a plain start) only information and above is
// written; "rivevad.debug=true" turns the debug lines on.
TEST(Logger, DebugLinesAreOffWithoutRulesAndOnWithTheRule)
{
    if (!qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) {
        // The rules of the environment are read once, at start: the test runs
        // again in a copy of this program started without them.
        QProcess plain;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_LOGGING_RULES"));
        plain.setProcessEnvironment(environment);
        plain.setProcessChannelMode(QProcess::MergedChannels);
        plain.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=Logger.DebugLinesAreOffWithoutRulesAndOnWithTheRule")});
        ASSERT_TRUE(plain.waitForFinished(30000));
        EXPECT_EQ(plain.exitCode(), 0) << plain.readAll().toStdString();
        return;
    }
    static QStringList written;
    written.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &context, const QString &message) {
        if (qstrcmp(context.category, "rivevad") == 0)
            written.append(message);
    });
    EXPECT_FALSE(log::debugEnabled());
    log::debug(u"API => ", u"https://h/records/");
    log::debugBody(u"RESPONSE BODY => ", R"({"name":"Ada"})");
    log::info(u"I ", u"kept");
    EXPECT_EQ(written, QStringList{QStringLiteral("I kept")});

    QLoggingCategory::setFilterRules(QStringLiteral("rivevad.debug=true"));
    EXPECT_TRUE(log::debugEnabled());
    log::debug(u"API => ", u"x");
    QLoggingCategory::setFilterRules(QString());
    EXPECT_FALSE(log::debugEnabled());
    qInstallMessageHandler(previous);
    EXPECT_EQ(written, (QStringList{QStringLiteral("I kept"), QStringLiteral("API => x")}));
}
