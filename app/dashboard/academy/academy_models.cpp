/*
 * Turns the backend's list answer into video records and finds a playable id in each of them.
 * parse() locates the array in the body and passes its objects to fromJson(), which accepts two
 * spellings for several keys. idOrFromUrl() then works on the stored id and the address on demand,
 * without changing the record, and thumbUrl() builds on it. The still-image server address is one
 * value shared by the whole program, and a change to it shows in the next thumbUrl() call.
 */
#include "app/dashboard/academy/academy_models.h"

#include "platform/json/json_read.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The value's text ("" for a missing or null key, a list or an object).
QString academyText(const QJsonObject &json, const QString &key)
{
    return platform::json::toText(json.value(key)).value_or(QString());
}

// The first of the keys whose text is not empty, or none.
std::optional<QString> academyFirstText(const QJsonObject &json, const QString &first, const QString &second)
{
    // An empty text counts as missing here, so {"title":"","name":"Intro"} gives "Intro".
    for (const QString &key : {first, second}) {
        if (QString text = academyText(json, key); !text.isEmpty())
            return text;
    }
    return std::nullopt;
}

// Tells a missing or null key from one that is present with an empty value; "" and 0 are not
// absent.
bool academyAbsent(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    return value.isUndefined() || value.isNull();
}

// The first capture of `pattern` in `text`, or none.
std::optional<QString> academyCapture(const QString &text, const QString &pattern)
{
    const QRegularExpression re(pattern);
    const QRegularExpressionMatch match = re.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

// The names of the top-level members of a JSON object text, in the order written.
QStringList academyMemberOrder(const QByteArray &body)
{
    // QJsonObject keeps its keys sorted, so the written order has to be read from the bytes. The
    // scan follows the nesting depth and takes a string as a key at depth 1 when one is expected:
    // {"b":{"x":1},"a":[2]} gives b, a, and skips x at depth 2. It relies on a body that has
    // already parsed, so quotes and brackets are balanced.
    QStringList keys;
    int depth = 0;
    bool expectKey = false;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '"') {
            // The whole string is stepped over, so brackets and commas inside it do not count. A
            // backslash skips the character after it, which keeps an escaped quote from ending the
            // string.
            const qsizetype start = i;
            for (++i; i < body.size() && body[i] != '"'; ++i) {
                if (body[i] == '\\')
                    ++i;
            }
            if (depth == 1 && expectKey) {
                // The raw key is put in a one-element array and parsed, which decodes its escapes,
                // because a QJsonDocument needs an array or object at the top.
                const QByteArray raw = '[' + body.mid(start, i - start + 1) + ']';
                keys.append(QJsonDocument::fromJson(raw).array().at(0).toString());
                // The next string at this depth is a value, not a key, until a comma at depth 1
                // expects a key again.
                expectKey = false;
            }
        } else if (c == '{' || c == '[') {
            ++depth;
            expectKey = depth == 1 && c == '{';
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 1) {
            expectKey = true;
        }
    }
    return keys;
}

} // namespace

namespace {
QString &academyThumbnailServer()
{
    static QString address = QString::fromUtf16(academy_links::kThumbnailServer);
    return address;
}
} // namespace

QString academy_links::thumbnailServer() { return academyThumbnailServer(); }

void academy_links::setThumbnailServer(const QString &address) { academyThumbnailServer() = address; }

QString academy_links::shortLinkPattern()
{
    return QRegularExpression::escape(QString::fromUtf16(kShortLinkHost)) + u"/([A-Za-z0-9_-]{11})"_s;
}

bool academy_links::isVideoId(const QString &text)
{
    static const QRegularExpression re(u"^[A-Za-z0-9_-]{11}$"_s);
    return re.match(text).hasMatch();
}

AcademyVideo AcademyVideo::fromJson(const QJsonObject &json)
{
    AcademyVideo v;
    // The id stays unset for a missing or null key, which keeps "no id" apart from an id of 0.
    if (!academyAbsent(json, u"id"_s))
        v.id = platform::json::toInteger(json.value(u"id"_s));
    v.title = academyFirstText(json, u"title"_s, u"name"_s).value_or(u"Video"_s);
    if (!academyAbsent(json, u"description"_s))
        v.description = academyText(json, u"description"_s);
    v.url = academyFirstText(json, u"youtube_url"_s, u"url"_s).value_or(QString());
    v.videoId = academyFirstText(json, u"video_id"_s, u"videoId"_s);
    // Presence decides here, not content: an empty "thumbnail" is kept and "thumbnail_url" is not
    // looked at. AcademyScreen::stillUrl() handles the empty text.
    if (!academyAbsent(json, u"thumbnail"_s))
        v.thumbnail = academyText(json, u"thumbnail"_s);
    else if (!academyAbsent(json, u"thumbnail_url"_s))
        v.thumbnail = academyText(json, u"thumbnail_url"_s);
    v.duration = academyFirstText(json, u"duration"_s, u"videoDuration"_s);
    return v;
}

QString AcademyVideo::idOrFromUrl() const
{
    const QString stored = videoId.value_or(QString()).trimmed();
    if (academy_links::isVideoId(stored))
        return stored;
    // A stored value that is not a bare id may be a whole address or have extra text, so its first
    // run of 11 id characters is taken. In youtu.be/abcdefghijk the parts "youtu" and "be" are too
    // short, which leaves abcdefghijk.
    if (auto run = academyCapture(stored, u"([A-Za-z0-9_-]{11})"_s))
        return run->trimmed();
    // The address is tried in a fixed order: short link, then "v=", then "/embed/". The first
    // pattern that matches wins.
    for (const QString &pattern : {academy_links::shortLinkPattern(), u"v=([A-Za-z0-9_-]{11})"_s, u"/embed/([A-Za-z0-9_-]{11})"_s}) {
        if (auto found = academyCapture(url, pattern))
            return found->trimmed();
    }
    // Other address forms are covered by their last 11 characters: one ending in
    // /shorts/abcdefghijk gives abcdefghijk. The tail must pass the id check, so one that contains
    // a slash or a dot gives an empty result.
    if (url.size() < 11)
        return {};
    const QString tail = url.right(11);
    return academy_links::isVideoId(tail) ? tail : QString();
}

QString AcademyVideo::thumbUrl() const
{
    return academy_links::thumbnailServer() + u"/vi/"_s + idOrFromUrl() + u"/mqdefault.jpg"_s;
}

AcademyVideosResponse AcademyVideosResponse::parse(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // QJsonDocument refuses a lone scalar, so the body is parsed again inside brackets: 5 becomes
    // [5] with one element and gives no videos. An empty body becomes [] and 1,2 becomes two
    // elements, so both still end in the exception.
    if (error.error != QJsonParseError::NoError) {
        // A lone string or number is JSON too, and holds no list.
        const QJsonDocument scalar = QJsonDocument::fromJson('[' + body + ']');
        if (!scalar.isNull() && scalar.array().size() == 1)
            return {};
        throw std::runtime_error("FormatException: " + error.errorString().toStdString());
    }
    QJsonArray list;
    if (document.isArray()) {
        list = document.array();
    } else if (document.isObject()) {
        const QJsonObject object = document.object();
        QJsonValue taken = object.value(u"results"_s);
        // Only a missing or null value moves on to the next key. With {"results":{},"data":[...]}
        // the object under "results" is taken, is no array, and the search by written order below
        // then finds "data".
        if (taken.isUndefined() || taken.isNull())
            taken = object.value(u"data"_s);
        if (taken.isUndefined() || taken.isNull())
            taken = object.value(u"items"_s);
        if (taken.isArray()) {
            list = taken.toArray();
        } else {
            for (const QString &key : academyMemberOrder(body)) {
                if (object.value(key).isArray()) {
                    list = object.value(key).toArray();
                    break;
                }
            }
        }
    }
    AcademyVideosResponse response;
    for (const QJsonValue &element : list) {
        if (element.isObject())
            response.videos.append(AcademyVideo::fromJson(element.toObject()));
    }
    return response;
}
