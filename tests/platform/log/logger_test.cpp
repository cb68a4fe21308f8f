#include "platform/log/logger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace platform;

namespace {

QJsonObject parsed(const QByteArray &text) { return QJsonDocument::fromJson(text).object(); }

// Captures what the logger writes, with its debug lines switched on
// whatever QT_LOGGING_RULES says.
class LogCapture
{
public:
    LogCapture()
    {
        s_lines.clear();
        m_previousHandler = qInstallMessageHandler(&LogCapture::handle);
        s_previousFilter = QLoggingCategory::installFilter(&LogCapture::filter);
    }
    ~LogCapture()
    {
        QLoggingCategory::installFilter(s_previousFilter);
        qInstallMessageHandler(m_previousHandler);
    }
    static QStringList lines() { return s_lines; }
    static void enableDebug(bool on) { s_debug = on; QLoggingCategory::installFilter(&LogCapture::filter); }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        const char *level = type == QtDebugMsg ? "D" : type == QtInfoMsg ? "I" : type == QtWarningMsg ? "W" : "E";
        s_lines.append(QStringLiteral("%1 %2 %3").arg(QLatin1StringView(level), QLatin1StringView(context.category), message));
    }
    static void filter(QLoggingCategory *category)
    {
        if (qstrcmp(category->categoryName(), "rivevad") == 0)
            category->setEnabled(QtDebugMsg, s_debug);
        else if (s_previousFilter)
            s_previousFilter(category);
    }

    QtMessageHandler m_previousHandler;
    static inline QLoggingCategory::CategoryFilter s_previousFilter = nullptr;
    static inline QStringList s_lines;
    static inline bool s_debug = true;
};

} // namespace

TEST(LogMask, SensitiveKeysInNestedObjectsAndArrays)
{
    const QJsonObject body = parsed(R"({
        "email": "a@b.c", "password": "p1", "New_Password": "p2", "otp": "123456", "OTP": 1,
        "access": "aaa", "Refresh": "rrr", "access_token": "t", "tokenType": "x", "accessLevel": "admin",
        "otp_sent": true, "user": {"name": "n", "auth": {"Token": {"deep": 1}}},
        "list": [{"refresh": "r2"}, [{"password": null}], "plain"]})");
    const QJsonObject masked = log::maskJson(body).toObject();
    const QJsonObject expected = parsed(R"({
        "email": "a@b.c", "password": "***", "New_Password": "***", "otp": "***", "OTP": "***",
        "access": "***", "Refresh": "***", "access_token": "***", "tokenType": "***", "accessLevel": "admin",
        "otp_sent": true, "user": {"name": "n", "auth": {"Token": "***"}},
        "list": [{"refresh": "***"}, [{"password": "***"}], "plain"]})");
    EXPECT_EQ(masked, expected);
    EXPECT_EQ(log::maskJson(QJsonValue(QStringLiteral("token"))), QJsonValue(QStringLiteral("token")));
}

TEST(LogMask, BodiesJsonFormAndOther)
{
    struct Case { QByteArray body; QByteArray expected; };
    const Case cases[] = {
        {R"({"refresh": "abc", "n": 1})", R"({"n":1,"refresh":"***"})"},
        {R"([{"access":"x"}])", R"([{"access":"***"}])"},
        {R"({"auth_url":"https://sign.in/abc"})", R"({"auth_url":"***"})"},
        {"username=bob&password=secret&otp=1", "username=bob&password=***&otp=***"},
        {"grant=refresh&refresh_token=abc&x=", "grant=refresh&refresh_token=***&x="},
        {"pass%77ord=abc&to%6Ben=z&my+token=q&a=1", "pass%77ord=***&to%6Ben=***&my+token=***&a=1"},
        {"a=1&&b=2", "a=1&&b=2"},
        {"plain text, password=abc", "plain text, password=abc"},
        {"<html>error</html>", "<html>error</html>"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(log::maskBody(c.body), c.expected) << c.body.toStdString();

    const QByteArray longBody = QByteArray(log::kMaxLoggedBody - 1, 'x') + "é" + QByteArray(100, 'y');
    const QByteArray cut = log::maskBody(longBody);
    EXPECT_TRUE(cut.startsWith(QByteArray(log::kMaxLoggedBody - 1, 'x') + "... (")) << "no half character";
    EXPECT_TRUE(cut.endsWith(QByteArray::number(longBody.size()) + " bytes)"));

    // A large JSON body is logged by its shape: no names or numbers of the
    // records it carries reach the log.
    QJsonArray contacts;
    for (int i = 0; i < 100; ++i)
        contacts.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("Person %1").arg(i)},
                                    {QStringLiteral("phone"), QStringLiteral("+1555000%1").arg(i)}});
    const QByteArray arrayBody = QJsonDocument(contacts).toJson(QJsonDocument::Compact);
    EXPECT_EQ(log::maskBody(arrayBody), "<JSON array of 100 entries, " + QByteArray::number(arrayBody.size()) + " bytes>");
    const QByteArray objectBody =
        QJsonDocument(QJsonObject{{QStringLiteral("contacts"), contacts}, {QStringLiteral("count"), 100}})
            .toJson(QJsonDocument::Compact);
    EXPECT_EQ(log::maskBody(objectBody),
              "<JSON object, " + QByteArray::number(objectBody.size()) + " bytes: contacts[100] count>");
}

TEST(LogMask, AuthorizationHeaderAndFields)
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

    const auto fields = log::maskFields({{QStringLiteral("password"), QStringLiteral("p")}, {QStringLiteral("name"), QStringLiteral("n")}});
    EXPECT_EQ(fields.value(QStringLiteral("password")), u"***");
    EXPECT_EQ(fields.value(QStringLiteral("name")), u"n");
}

TEST(Logger, WritesPrefixedLinesAndNeverATokenThroughTheHelpers)
{
    LogCapture capture;
    log::debug(u"API => ", u"https://h/records/");
    log::info(u"fetchLeads: ", u"done");
    log::warning(u"W ", u"w");
    log::error(u"E ", u"e");
    log::debugJson(u"REQUEST BODY => ", parsed(R"({"email":"a@b.c","password":"hunter2"})"));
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
        QStringLiteral(R"(D rivevad REQUEST BODY => {"email":"a@b.c","password":"***"})"),
        QStringLiteral("D rivevad VALUE => 5"),
        QStringLiteral(R"(D rivevad RESPONSE BODY => {"access":"***","refresh":"***","user":{"id":1}})"),
        QStringLiteral("D rivevad HEADERS => {Accept: */*, Authorization: Bearer ***}"),
        QStringLiteral("D rivevad HEADERS => {Authorization: Bearer ***}"),
        QStringLiteral("D rivevad FIELDS => {otp: ***}"),
    };
    EXPECT_EQ(LogCapture::lines(), expected);
    for (const QString &line : LogCapture::lines()) {
        EXPECT_FALSE(line.contains(u"eyJ")) << line.toStdString();
        EXPECT_FALSE(line.contains(u"hunter2")) << line.toStdString();
        EXPECT_FALSE(line.contains(u"123456")) << line.toStdString();
    }
}

TEST(Logger, DebugLinesOffWritesNothing)
{
    LogCapture capture;
    LogCapture::enableDebug(false);
    EXPECT_FALSE(log::debugEnabled());
    log::debug(u"API => ", u"x");
    log::debugJson(u"BODY => ", QJsonObject{});
    log::warning(u"W ", u"still written");
    LogCapture::enableDebug(true);
    EXPECT_EQ(LogCapture::lines(), QStringList{QStringLiteral("W rivevad W still written")});
}
