/*
 * Turns the backend's JSON answers into typed status records. Each fromJson puts a field reader
 * over the answer, fills a record through it and asks ok() last, because a wrongly typed text
 * field is only remembered while the reading goes on. Dates go through integration_json::dateTime,
 * which checks the shape by pattern first and the calendar and clock values after that.
 */
#include "app/integrations/integration_status.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTimeZone>

namespace {

// Reads the fields of one answer object and remembers whether a text field
// held another JSON type.
class IntegrationFieldReader
{
public:
    explicit IntegrationFieldReader(const QJsonObject &json) : m_json(json) {}

    bool ok() const { return m_ok; }

    // A missing key or another type, such as 1 or "true", reads as false and leaves ok() alone.
    bool flag(const QString &key) const
    {
        const QJsonValue value = m_json.value(key);
        return value.isBool() && value.toBool();
    }

    // Not const, since a wrong type is recorded in m_ok. A string of blanks gives an empty text,
    // which is not the same as none.
    std::optional<QString> text(const QString &key)
    {
        const QJsonValue value = m_json.value(key);
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        if (!value.isString()) {
            // Nothing sets this back to true, so one bad field decides the result however many
            // good ones follow.
            m_ok = false;
            return std::nullopt;
        }
        return value.toString().trimmed();
    }

    std::optional<QDateTime> date(const QString &key) const { return integration_json::dateTime(m_json.value(key)); }

    // Any JSON value in its plain text form, trimmed; none when absent or null.
    std::optional<QString> plainText(const QString &key) const
    {
        // Unlike text(), this accepts numbers and booleans and never touches m_ok.
        const QJsonValue value = m_json.value(key);
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        return plainForm(value).trimmed();
    }

    // Static, so that list elements, which have no key to look up, can be converted without going
    // through a reader's object.
    static QString plainForm(const QJsonValue &value)
    {
        switch (value.type()) {
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Double: {
            const double number = value.toDouble();
            if (number == static_cast<double>(static_cast<qint64>(number)) && qAbs(number) < 9.0e15)
                return QString::number(static_cast<qint64>(number));
            // 17 significant digits are enough to tell any two doubles apart, at the price of a
            // long form for some: 12.5 stays "12.5", but 0.1 becomes "0.10000000000000001".
            return QString::number(number, 'g', 17);
        }
        case QJsonValue::Null:
            return QStringLiteral("null");
        // Arrays and objects end up here, so plainText gives an empty text for them, not none.
        default:
            return QString();
        }
    }

private:
    // A reference, not a copy: the object passed in must outlive the reader. Each fromJson keeps
    // its reader local for that reason.
    const QJsonObject &m_json;
    bool m_ok = true;
};

} // namespace

std::optional<QDateTime> integration_json::dateTime(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Groups 1 to 3 are the date, 4 to 6 the time, 7 the fraction and 8 the zone. Seconds may be
    // missing, and a zone may follow a bare date. The pattern is static, so it is built once.
    static const QRegularExpression shape(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})"
        "(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d+))?)?)?"
        "(Z|z|[+-]\\d{2}(?::?\\d{2})?)?$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern only counts digits; a day such as 2024-02-30 is turned away here.
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    int msecs = 0;
    // Pads to at least three digits and cuts to three, so the fraction is truncated, not rounded:
    // "5" becomes "500", 500 ms, and "123987" gives 123 ms.
    if (const QString fraction = match.captured(7); !fraction.isEmpty())
        msecs = (fraction + QStringLiteral("00")).left(3).toInt();
    // Missing parts count as zero, so a bare date means midnight. Hour 24 or second 60 fails the
    // validity check below.
    const QTime time(match.captured(4).isEmpty() ? 0 : match.captured(4).toInt(),
                     match.captured(5).isEmpty() ? 0 : match.captured(5).toInt(),
                     match.captured(6).isEmpty() ? 0 : match.captured(6).toInt(), msecs);
    if (!time.isValid())
        return std::nullopt;
    const QString zone = match.captured(8);
    QDateTime result;
    if (zone.isEmpty()) {
        result = QDateTime(date, time); // local time
    } else if (zone.compare(QStringLiteral("z"), Qt::CaseInsensitive) == 0) {
        result = QDateTime(date, time, QTimeZone::utc());
    } else {
        // Drops the sign and the colon, so "+05:30", "+0530" and "+05" are handled alike. "+05:30"
        // leaves "0530", 5 hours and 30 minutes, an offset of 19800 seconds; "-03" gives -10800.
        QString digits = zone.mid(1);
        digits.remove(QLatin1Char(':'));
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        const int offset = (hours * 3600 + minutes * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
        result = QDateTime(date, time, QTimeZone(offset));
    }
    // Catches offsets that pass the check above but lie beyond what QTimeZone accepts, such as
    // +20:00.
    if (!result.isValid())
        return std::nullopt;
    return result;
}

std::optional<GmailStatus> GmailStatus::fromJson(const QJsonObject &json)
{
    IntegrationFieldReader read(json);
    GmailStatus status;
    status.connected = read.flag(QStringLiteral("connected"));
    status.email = read.text(QStringLiteral("email"));
    status.connectedAt = read.date(QStringLiteral("connected_at"));
    const QJsonValue aliases = json.value(QStringLiteral("aliases"));
    // Anything but an array leaves the list empty without failing the answer. Elements are kept in
    // order, duplicates included, and are not trimmed.
    if (aliases.isArray()) {
        for (const QJsonValue &alias : aliases.toArray())
            status.aliases.append(IntegrationFieldReader::plainForm(alias));
    }
    if (!read.ok())
        return std::nullopt;
    return status;
}

// An empty object is still a readable answer: it gives a record that is not connected and has no
// details.
std::optional<WhatsappStatus> WhatsappStatus::fromJson(const QJsonObject &json)
{
    IntegrationFieldReader read(json);
    WhatsappStatus status;
    status.connected = read.flag(QStringLiteral("connected"));
    status.businessName = read.text(QStringLiteral("business_name"));
    status.phoneNumber = read.text(QStringLiteral("phone_number"));
    status.connectedAt = read.date(QStringLiteral("connected_at"));
    if (!read.ok())
        return std::nullopt;
    return status;
}

std::optional<MetaAdsStatus> MetaAdsStatus::fromJson(const QJsonObject &json)
{
    IntegrationFieldReader read(json);
    MetaAdsStatus status;
    // The key differs from the "connected" of the other two statuses; a wrong key would silently
    // read as false.
    status.connected = read.flag(QStringLiteral("is_connected"));
    status.currency = read.text(QStringLiteral("currency"));
    status.connectedAt = read.date(QStringLiteral("connected_at"));
    status.adAccountId = read.text(QStringLiteral("ad_account_id"));
    status.pageId = read.text(QStringLiteral("page_id"));
    status.appId = read.text(QStringLiteral("app_id"));
    status.metaBusinessId = read.text(QStringLiteral("meta_business_id"));
    if (!read.ok())
        return std::nullopt;
    return status;
}

std::optional<MetaAdsAccount> MetaAdsAccount::fromJson(const QJsonObject &json)
{
    IntegrationFieldReader read(json);
    MetaAdsAccount account;
    account.id = read.text(QStringLiteral("id"));
    account.name = read.text(QStringLiteral("name"));
    account.currency = read.text(QStringLiteral("currency"));
    account.timezoneName = read.text(QStringLiteral("timezone_name"));
    const QJsonValue accountStatus = json.value(QStringLiteral("account_status"));
    // toInt() gives 0 for a number that is fractional or outside the int range, so the comparison
    // lets only whole ones through: 2.0 is taken as 2, 1.5 is left as none.
    if (accountStatus.isDouble() && accountStatus.toDouble() == static_cast<double>(accountStatus.toInt())) {
        account.accountStatus = accountStatus.toInt();
    } else if (accountStatus.isString()) {
        bool ok = false;
        // A numeric string such as " 2 " counts too; other text leaves the field none and does not
        // fail the answer.
        const int number = accountStatus.toString().trimmed().toInt(&ok);
        if (ok)
            account.accountStatus = number;
    }
    // Amounts may arrive as numbers or strings, so they are kept as text and cannot make the
    // account unreadable.
    account.balance = read.plainText(QStringLiteral("balance"));
    account.amountSpent = read.plainText(QStringLiteral("amount_spent"));
    if (!read.ok())
        return std::nullopt;
    return account;
}
