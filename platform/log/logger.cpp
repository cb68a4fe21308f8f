#include "platform/log/logger.h"

#include <QDebug>

namespace platform::log {

namespace {

// Information and above by default; debug lines only where the rules turn
// them on ("rivevad.debug=true").
Q_LOGGING_CATEGORY(lcRivevad, "rivevad", QtInfoMsg)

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
    if (debugEnabled())
        debug(prefix, jsonShape(value));
}

void debugBody(QStringView prefix, QByteArrayView body)
{
    if (debugEnabled())
        debug(prefix, QString::fromUtf8(bodyShape(body)));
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
        debug(prefix, fieldsShape(fields));
}

void debugUrl(QStringView prefix, QStringView address)
{
    if (debugEnabled())
        debug(prefix, urlShape(address));
}

} // namespace platform::log
