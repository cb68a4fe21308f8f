// The academy's loopback page server on real sockets: the player page, the
// paths it refuses, the Host check, the fallback port; and the player
// address and load script it is driven with.

#include "app/dashboard/academy/academy_local_server.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The status line's code of a raw GET, 0 when nothing came back.
int academyRawGet(quint16 port, const QByteArray &path, const QByteArray &host, QByteArray *body = nullptr)
{
    // A bare socket sends path and Host exactly as given, which the tests need for odd paths such
    // as /../ and for foreign hosts.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return 0;
    // Asking the server to close the connection gives the wait below a second sign that the answer
    // has ended.
    socket.write("GET " + path + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    // The server runs on this thread: give it turns until the whole answer is in.
    const auto complete = [&] {
        const qsizetype end = answer.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const QByteArray head = answer.left(end).toLower();
        const qsizetype at = head.indexOf("content-length:");
        // With no length given, the head alone counts as a complete answer.
        if (at < 0)
            return true;
        const qsizetype lineEnd = head.indexOf("\r\n", at);
        // The name with its colon is 15 characters long. When it is the last header no line break
        // follows, because the head was cut before the blank line, and -1 then takes the rest.
        const qsizetype length = head.mid(at + 15, lineEnd < 0 ? -1 : lineEnd - at - 15).trimmed().toLongLong();
        // The 4 is the blank line's "\r\n\r\n". With a head of 80 bytes and the 19-byte test page,
        // the answer is complete at 103 bytes.
        return answer.size() - end - 4 >= length;
    };
    // The result of the wait is not used: after ten seconds the function goes on with whatever has
    // arrived, and an empty answer ends as 0.
    QTest::qWaitFor([&] {
        answer += socket.readAll();
        return complete() || socket.state() == QAbstractSocket::UnconnectedState;
    }, 10000);
    answer += socket.readAll();
    if (body)
        *body = answer.mid(answer.indexOf("\r\n\r\n") + 4);
    // "HTTP/1.1 200 OK" splits into three parts, the second being the code. An empty answer splits
    // into a single part and gives 0.
    const QList<QByteArray> status = answer.left(answer.indexOf("\r\n")).split(' ');
    return status.size() >= 2 ? status[1].toInt() : 0;
}

class AcademyServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The page is a file of the test's own with known text, so a body can be compared whole
        // and no installed asset is needed.
        ASSERT_TRUE(dir.isValid());
        page = dir.filePath(u"yt_player.html"_s);
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html>player</html>");
    }

    QTemporaryDir dir;
    QString page;
};

} // namespace

TEST_F(AcademyServerTest, ServesOnlyThePlayerPageToItsOwnHost)
{
    // A port of its own keeps the test clear of a running application.
    QTcpServer probe;
    // Port 0 lets the system pick a free one. The probe is closed again so that the server can
    // take it.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 free = probe.serverPort();
    probe.close();
    AcademyLocalServer server(free, page);
    // The checks below use the port returned here rather than the one probed, so they hold even if
    // another process took that one in between.
    const quint16 port = server.ensureStarted();
    ASSERT_NE(port, 0);
    EXPECT_EQ(server.ensureStarted(), port) << "started once";
    const QByteArray host = "127.0.0.1:" + QByteArray::number(port);

    QByteArray body;
    // The query must not count when the path is matched, since the player page is asked for with
    // the video's id in it.
    EXPECT_EQ(academyRawGet(port, "/assets/files/yt_player.html?v=dQw4w9WgXcQ&start=42", host, &body), 200);
    EXPECT_EQ(body, "<html>player</html>");
    EXPECT_EQ(academyRawGet(port, "/assets/files/yt_player.html", "localhost:" + QByteArray::number(port)), 200);
    // The last two paths are near misses: one would pass if just the beginning were compared, the
    // other if the dot stood for any character.
    for (const QByteArray &path : {QByteArray("/"), QByteArray("/../"), QByteArray("/assets/files/countries.json"),
                                   QByteArray("/assets/files/yt_player.htmlx"), QByteArray("/assets/files/yt_playerXhtml")})
        EXPECT_EQ(academyRawGet(port, path, host), 404) << path.toStdString();
    // The path is the valid one, so the 403 can come from the Host alone. Here the name is foreign
    // and the port right; in the next check it is the other way round.
    EXPECT_EQ(academyRawGet(port, "/assets/files/yt_player.html", "evil.example:" + QByteArray::number(port)), 403);
    EXPECT_EQ(academyRawGet(port, "/assets/files/yt_player.html", "127.0.0.1:1"), 403);
}

TEST_F(AcademyServerTest, TakesAFreePortWhenThePreferredOneIsTaken)
{
    // Keeps listening until the test ends, so the preferred port is taken for as long as the
    // server runs.
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    AcademyLocalServer server(holder.serverPort(), page);
    const quint16 port = server.ensureStarted();
    ASSERT_NE(port, 0);
    EXPECT_NE(port, holder.serverPort());
    EXPECT_EQ(academyRawGet(port, "/assets/files/yt_player.html?v=dQw4w9WgXcQ", "127.0.0.1:" + QByteArray::number(port)), 200);
}

TEST(AcademyPlayerAddress, OnlyWellFormedIdsReachThePlayer)
{
    // Seconds are cut to whole ones, 42.9 to 42, and a start at zero leaves the parameter out.
    EXPECT_EQ(AcademyLocalServer::playerUrl(8253, u"dQw4w9WgXcQ"_s, 42.9),
              u"http://127.0.0.1:8253/assets/files/yt_player.html?v=dQw4w9WgXcQ&start=42"_s);
    EXPECT_EQ(AcademyLocalServer::playerUrl(8253, u"dQw4w9WgXcQ"_s, 0.0),
              u"http://127.0.0.1:8253/assets/files/yt_player.html?v=dQw4w9WgXcQ"_s);
    // Eleven characters long but with an "&" among them, so it is the character and not the length
    // that is refused. The result is empty text in place of an address.
    EXPECT_EQ(AcademyLocalServer::playerUrl(8253, u"dQw4w9WgXc&"_s, 0.0), QString());
    EXPECT_EQ(AcademyLocalServer::loadScript(u"aaaaaaaaaaa"_s), u"load('aaaaaaaaaaa');"_s);
    // The id is placed between quotes in a script, where a quote inside it would end the string
    // and let the rest run as code. An id that is not well formed therefore gives no script at
    // all.
    EXPECT_EQ(AcademyLocalServer::loadScript(u"a');alert(1"_s), QString());
    EXPECT_EQ(AcademyLocalServer::loadScript(QString()), QString());
}
