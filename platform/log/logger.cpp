#include "platform/log/logger.h"

#include "platform/json/json_read.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform::log {

namespace {

Q_LOGGING_CATEGORY(lcRivevad, "rivevad")

// "{Name: value, Other: value}", the way the header and field maps read.
QString describe(const QMap<QString, QString> &map)
{
    QString out = QStringLiteral("{");
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it != map.cbegin())
            out += u", ";
        out += it.key();
        out += u": ";
        out += it.value();
    }
    return out + u'}';
}

} // namespace

const QLoggingCategory &category()
{
    return lcRivevad();
}

bool debugEnabled()
{
    return lcRivevad().isDebugEnabled();
}

void debug(QStringView prefix, QStringView text)
{
    qCDebug(lcRivevad).noquote().nospace() << prefix << text;
}

void info(QStringView prefix, QStringView text)
{
    qCInfo(lcRivevad).noquote().nospace() << prefix << text;
}

void warning(QStringView prefix, QStringView text)
{
    qCWarning(lcRivevad).noquote().nospace() << prefix << text;
}

void error(QStringView prefix, QStringView text)
{
    qCCritical(lcRivevad).noquote().nospace() << prefix << text;
}

void debugJson(QStringView prefix, const QJsonValue &value)
{
    if (!debugEnabled())
        return;
    const QJsonValue masked = maskJson(value);
    QString text;
    if (masked.isObject())
        text = QString::fromUtf8(QJsonDocument(masked.toObject()).toJson(QJsonDocument::Compact));
    else if (masked.isArray())
        text = QString::fromUtf8(QJsonDocument(masked.toArray()).toJson(QJsonDocument::Compact));
    else
        text = json::toText(masked).value_or(QStringLiteral("null"));
    debug(prefix, text);
}

void debugBody(QStringView prefix, QByteArrayView body)
{
    if (debugEnabled())
        debug(prefix, QString::fromUtf8(maskBody(body)));
}

void debugHeaders(QStringView prefix, const QMap<QString, QString> &headers)
{
    if (debugEnabled())
        debug(prefix, describe(maskHeaders(headers)));
}

void debugHeaders(QStringView prefix, const QList<std::pair<QByteArray, QByteArray>> &headers)
{
    if (!debugEnabled())
        return;
    QMap<QString, QString> map;
    for (const auto &[name, value] : maskHeaders(headers))
        map.insert(QString::fromLatin1(name), QString::fromUtf8(value));
    debug(prefix, describe(map));
}

void debugFields(QStringView prefix, const QMap<QString, QString> &fields)
{
    if (debugEnabled())
        debug(prefix, describe(maskFields(fields)));
}

} // namespace platform::log
