#pragma once

// JSON builders that keep members in the order the code inserts them.
// QJsonObject sorts its keys; request bodies and stored records of this
// application have a fixed key order, so they are built with these and
// written with toJson(). Inserting a key that is already there replaces its
// value where it stands.
//
//   platform::OrderedJsonObject body{{u"email", email}, {u"password", password}};
//   body.insert(u"remember", true);
//   reply = post(url, body.toJson());

#include <QAnyStringView>
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {

class OrderedJsonObject;
class OrderedJsonArray;

template <class T>
concept JsonNumber = (std::integral<T> || std::floating_point<T>) && !std::same_as<T, bool>
    && !std::same_as<T, char> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>
    && !std::same_as<T, wchar_t>;

// One member value: a scalar or Qt JSON container, or a nested ordered
// object or array. Converts implicitly from everything a body holds.
class OrderedJsonValue
{
public:
    OrderedJsonValue() : m_value(QJsonValue(QJsonValue::Null)) {}
    OrderedJsonValue(std::nullptr_t) : OrderedJsonValue() {}
    OrderedJsonValue(QJsonValue::Type type) : m_value(QJsonValue(type)) {}
    OrderedJsonValue(const QJsonValue &value) : m_value(value) {}
    OrderedJsonValue(const QJsonObject &value) : m_value(QJsonValue(value)) {}
    OrderedJsonValue(const QJsonArray &value) : m_value(QJsonValue(value)) {}
    OrderedJsonValue(const QString &text) : m_value(QJsonValue(text)) {}
    OrderedJsonValue(QStringView text) : m_value(QJsonValue(text.toString())) {}
    OrderedJsonValue(QLatin1StringView text) : m_value(QJsonValue(text)) {}
    // UTF-8 text; without this a literal would silently become a boolean.
    OrderedJsonValue(const char *utf8) : m_value(QJsonValue(QString::fromUtf8(utf8))) {}
    OrderedJsonValue(const char16_t *utf16) : m_value(QJsonValue(QString::fromUtf16(utf16))) {}
    OrderedJsonValue(bool value) : m_value(QJsonValue(value)) {}
    template <JsonNumber T>
    OrderedJsonValue(T number) : m_value(fromNumber(number))
    {
    }
    OrderedJsonValue(const OrderedJsonObject &object);
    OrderedJsonValue(const OrderedJsonArray &array);

    // The value as Qt JSON (nested ordered objects lose their order).
    QJsonValue toJsonValue() const;

private:
    friend class OrderedJsonWriter;

    template <class T>
    static QJsonValue fromNumber(T number)
    {
        if constexpr (std::floating_point<T>)
            return QJsonValue(double(number));
        else if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(qint64))
            return number > quint64(std::numeric_limits<qint64>::max()) ? QJsonValue(double(number))
                                                                         : QJsonValue(qint64(number));
        else
            return QJsonValue(qint64(number));
    }

    // Nested builders are frozen copies, so sharing them keeps value semantics.
    std::variant<QJsonValue, std::shared_ptr<const OrderedJsonObject>, std::shared_ptr<const OrderedJsonArray>> m_value;
};

class OrderedJsonObject
{
public:
    OrderedJsonObject() = default;
    OrderedJsonObject(std::initializer_list<std::pair<QAnyStringView, OrderedJsonValue>> members);

    // Appends the member, or replaces the value of an existing key in place.
    OrderedJsonObject &insert(QAnyStringView key, OrderedJsonValue value);

    bool contains(QAnyStringView key) const;
    qsizetype size() const { return m_members.size(); }
    bool isEmpty() const { return m_members.isEmpty(); }
    QStringList keys() const;

    // Bodies go out compact unless asked otherwise; Indented matches
    // QJsonDocument's layout.
    QByteArray toJson(QJsonDocument::JsonFormat format = QJsonDocument::Compact) const;
    QJsonObject toJsonObject() const;

private:
    friend class OrderedJsonWriter;
    QList<std::pair<QString, OrderedJsonValue>> m_members;
};

class OrderedJsonArray
{
public:
    OrderedJsonArray() = default;
    OrderedJsonArray(std::initializer_list<OrderedJsonValue> items);

    OrderedJsonArray &append(OrderedJsonValue value);

    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }

    QByteArray toJson(QJsonDocument::JsonFormat format = QJsonDocument::Compact) const;
    QJsonArray toJsonArray() const;

private:
    friend class OrderedJsonWriter;
    QList<OrderedJsonValue> m_items;
};

} // namespace platform
