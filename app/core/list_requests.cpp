/*
 * Reads ids out of route arguments and prepares values for list requests. Both id readers return
 * no value for a missing or unusable "id", so a caller can tell that apart from a real id of 0.
 */
#include "app/core/list_requests.h"

#include "platform/json/json_read.h"

using namespace Qt::StringLiterals;

std::optional<qint64> routeArgumentId(const QVariantMap &arguments)
{
    const QVariant value = arguments.value(u"id"_s);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::QString:
        return platform::json::parseInteger(value.toString());
    default:
        return std::nullopt;
    }
}

// Stricter than routeArgumentId: the text "12" gives no value here, and neither does a missing
// key.
std::optional<qint64> routeIntegerId(const QVariantMap &arguments)
{
    const QVariant id = arguments.value(u"id"_s);
    switch (id.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return id.toLongLong();
    default:
        return std::nullopt;
    }
}

QString serverFailureText(const ApiResponse &response)
{
    return response.isTransportError() ? response.transportError : u"Server error"_s;
}

QStringList localOptionPage(const QStringList &names, int page, const QString &search, int pageSize)
{
    QStringList matching;
    const QString needle = search.toLower();
    for (const QString &name : names) {
        if (needle.isEmpty() || name.toLower().contains(needle))
            matching.append(name);
    }
    // Widened before multiplying, so a large page cannot overflow int. With 45 matches and a page
    // size of 20, page 3 starts at 40 and holds 5 names; page 0 would start at -20 and is turned
    // away below.
    const qsizetype start = qsizetype(page - 1) * pageSize;
    if (page < 1 || start >= matching.size())
        return {};
    return matching.mid(start, pageSize);
}

QJsonArray jsonIdArray(const QList<qint64> &ids)
{
    QJsonArray out;
    for (const qint64 id : ids)
        out.append(id);
    return out;
}
