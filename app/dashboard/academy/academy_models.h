#pragma once

// The academy's catalogue of training videos hosted on YouTube: one record,
// the reader of a list answer, and the rules that find a video's 11-character
// id in what a user pastes or what the backend stored.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace academy_links {
// The video host's short-link domain and its public still-image server.
inline constexpr auto kShortLinkHost = u"youtu.be";
inline constexpr auto kThumbnailServer = u"https://img.youtube.com";
// The still-image server in use: kThumbnailServer unless set otherwise
// (tests point it away from the network).
QString thumbnailServer();
void setThumbnailServer(const QString &address);
// Exactly 11 of A-Z a-z 0-9 _ -.
bool isVideoId(const QString &text);
// The short-link domain (its dot literal), "/" and a captured id.
QString shortLinkPattern();
} // namespace academy_links

struct AcademyVideo {
    std::optional<qint64> id;
    QString title;
    std::optional<QString> description;
    QString url;
    std::optional<QString> videoId;
    std::optional<QString> thumbnail;
    std::optional<QString> duration;

    static AcademyVideo fromJson(const QJsonObject &json);
    // The id to play: the stored id, else one found in the address; empty
    // when there is none.
    QString idOrFromUrl() const;
    // The host's medium-quality still of idOrFromUrl().
    QString thumbUrl() const;
    bool operator==(const AcademyVideo &) const = default;
};

struct AcademyVideosResponse {
    QList<AcademyVideo> videos;

    // The list in a body: an array, or the array under "results", "data" or
    // "items", or else the first array member of the object (in the body's
    // order). Elements that are not objects are skipped; a body with no array
    // gives no videos. Throws std::runtime_error when `body` is not JSON.
    static AcademyVideosResponse parse(const QByteArray &body);
};
