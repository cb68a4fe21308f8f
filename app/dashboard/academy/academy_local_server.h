#pragma once

// The loopback web server that hands the academy's embedded players their
// player page. It serves exactly one thing: GET "/assets/files/yt_player.html"
// (any query), read from the application's assets. Every other path answers
// 404, and any request whose Host is not this server's loopback address
// answers 403. It listens on 127.0.0.1 only, on port 8253 when that is free
// and else on a free port, from the first player's start until the program
// ends.

#include <QString>
#include <QtGlobal>

#include <memory>

class QObject;

class AcademyLocalServer
{
public:
    static constexpr quint16 kPreferredPort = 8253;
    static constexpr auto kPlayerPath = u"/assets/files/yt_player.html";

    // `playerFile` is the player page to serve; empty: the application's asset.
    explicit AcademyLocalServer(quint16 preferredPort = kPreferredPort, QString playerFile = {});
    ~AcademyLocalServer();

    // The one server of the run.
    static AcademyLocalServer &instance();

    // Listens (once) and gives the port, or 0 when no port could be had.
    quint16 ensureStarted();
    quint16 port() const { return m_port; }

    // "http://127.0.0.1:<port>/assets/files/yt_player.html?v=<id>" with
    // "&start=<whole seconds>" when above 0; empty unless `videoId` is a
    // well-formed id.
    static QString playerUrl(quint16 port, const QString &videoId, double startSeconds);
    // "load('<id>');", empty unless `videoId` is a well-formed id.
    static QString loadScript(const QString &videoId);

private:
    std::unique_ptr<QObject> m_http; // the server, made by the academy_server module
    quint16 m_preferredPort;
    quint16 m_port = 0;
    QString m_playerFile;
};
