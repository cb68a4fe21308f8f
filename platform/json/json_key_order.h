#pragma once

// The order in which the objects of a JSON text name their keys. A parsed
// QJsonObject keeps its keys sorted, so where the order the server wrote
// matters (an agent's lead counts, shown in the order they came) it is read
// from the answer's text with this.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct JsonKeyOrder
{
    QStringList keys;                     // an object's keys, first occurrence each, as written
    QHash<QString, JsonKeyOrder> members; // the orders of its members that are objects or arrays
    QList<JsonKeyOrder> items;            // an array's entries, one each (empty for a plain value)

    // The member `key`, or an empty order.
    JsonKeyOrder member(const QString &key) const { return members.value(key); }
    JsonKeyOrder item(qsizetype index) const { return items.value(index); }
};

// The key orders of `text`, a JSON value; nothing when it cannot be read or
// nests deeper than 200 levels.
std::optional<JsonKeyOrder> readJsonKeyOrder(const QByteArray &text);
