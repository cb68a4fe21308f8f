/*
 * Turns a contact's stored values into what its profile shows, and edited values into what is sent
 * back: short counts, tiers, career dates, log labels, server messages, links and request bodies.
 * The functions keep no state between calls, and those that depend on the current day take it as
 * `today`. Career texts all pass through CareerDates::parse, on which the month, year and tenure
 * texts are built. The two edit bodies start from the stored record and the set of edited keys,
 * and use the name, phone and link helpers to fill in the values.
 */
#include "app/contact_screens/profile/contact_profile_rules.h"
#include "platform/json/json_read.h"

#include "app/ui_kit/phone_format.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace contact_profile {

namespace {

// Halves away from zero, one decimal, no trailing ".0" kept off: 1.5K, 2.0M.
QString contactRulesOneDecimal(double value)
{
    // Scales by ten so that the rounding falls on the first decimal: 1.25 becomes 12.5, rounds to
    // 13 and prints as "1.3".
    const double rounded = std::round(value * 10.0) / 10.0;
    return QString::number(rounded, 'f', 1);
}

} // namespace

QString fmtCount(qint64 value)
{
    // Zero and negative counts both read "0". Thousands below 10,000 keep one decimal, larger ones
    // are whole, and millions have one decimal again: 1,250 gives "1.3K", 12,500 gives "13K" and
    // 2,500,000 gives "2.5M".
    if (value <= 0)
        return u"0"_s;
    if (value < 1000)
        return QString::number(value);
    if (value < 10000)
        return contactRulesOneDecimal(value / 1000.0) + u'K';
    if (value < 1000000)
        return QString::number(qint64(std::round(value / 1000.0))) + u'K';
    return contactRulesOneDecimal(value / 1000000.0) + u'M';
}

Look followerTier(qint64 followers)
{
    // Each bound belongs to the tier above it: 999 is EMERGING, 1,000 is GROWING. The tests depend
    // on their order, as each takes what the ones before it let through.
    if (followers <= 0)
        return {u"NO DATA"_s, QColor(0x94A3B8)};
    if (followers < 1000)
        return {u"EMERGING"_s, QColor(0x64748B)};
    if (followers < 10000)
        return {u"GROWING"_s, QColor(0x0891B2)};
    if (followers < 100000)
        return {u"ESTABLISHED"_s, QColor(0x0A66C2)};
    return {u"INFLUENCER"_s, QColor(0x7C3AED)};
}

Look postLevel(qint64 posts)
{
    // Here a bound belongs to the lower level: 2 posts are Occasional, 3 to 9 Active, 10 or more
    // Highly active.
    if (posts <= 0)
        return {u"Inactive"_s, QColor(0x94A3B8), u"minus_circle"_s};
    if (posts <= 2)
        return {u"Occasional"_s, QColor(0xB45309), u"clock"_s};
    if (posts <= 9)
        return {u"Active"_s, QColor(0x0A66C2), u"trending_up"_s};
    return {u"Highly active"_s, QColor(0x15803D), u"flame"_s};
}

namespace CareerDates {

std::optional<QDate> parse(const std::optional<QString> &text)
{
    // Missing, blank and unreadable text all give nullopt. The ISO forms are tried first, then
    // three numbers split by slashes in the order month, day, year.
    const QString value = text.value_or(QString()).trimmed();
    if (value.isEmpty())
        return std::nullopt;
    if (const QDate date = QDate::fromString(value, Qt::ISODate); date.isValid())
        return date;
    // The day is taken as written, with no move to local time, so a stamp near midnight does not
    // slip to another date.
    if (const QDateTime dt = QDateTime::fromString(value, Qt::ISODateWithMs); dt.isValid())
        return dt.date();
    if (const QDateTime dt = QDateTime::fromString(value, Qt::ISODate); dt.isValid())
        return dt.date();
    const QStringList parts = value.split(u'/');
    if (parts.size() != 3)
        return std::nullopt;
    bool okM = false, okD = false, okY = false;
    const int month = parts[0].toInt(&okM);
    const int day = parts[1].toInt(&okD);
    const int yearValue = parts[2].toInt(&okY);
    if (!okM || !okD || !okY)
        return std::nullopt;
    // Months and days beyond their range roll over.
    const QDate first(yearValue, 1, 1);
    // Refuses year 0, which QDate does not have.
    if (!first.isValid())
        return std::nullopt;
    // Counting on from 1 January carries the excess over, where QDate(year, month, day) would just
    // be invalid. 13/1/2023 gives 1 January 2024; 2/30/2023 is 1 February plus 29 days, 2 March
    // 2023.
    return first.addMonths(month - 1).addDays(day - 1);
}

QString monYear(const std::optional<QString> &text)
{
    // Fixed English names, so the text does not follow the system language. month() counts from 1
    // and the array from 0.
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto date = parse(text);
    if (!date)
        return {};
    return QString::fromLatin1(months[date->month() - 1]) + u' ' + QString::number(date->year());
}

namespace {
QString contactRulesSpan(const QString &from, const QString &to)
{
    // An empty end means the period still runs: "2019" and "" give "2019 — Present". Without a
    // start only the end is shown.
    if (from.isEmpty() && to.isEmpty())
        return {};
    if (from.isEmpty())
        return to;
    if (to.isEmpty())
        return from + u" — Present"_s;
    return from + u" — "_s + to;
}
} // namespace

QString range(const std::optional<QString> &start, const std::optional<QString> &end)
{
    // An end that cannot be parsed comes out of monYear empty, like a missing one, and so reads as
    // Present.
    return contactRulesSpan(monYear(start), monYear(end));
}

QString tenure(const std::optional<QString> &start, const std::optional<QString> &end, QDate today)
{
    const auto from = parse(start);
    if (!from)
        return {};
    const QDate to = parse(end).value_or(today);
    // Counts calendar months and ignores the days: 31 January 2020 to 1 March 2021 is 12 + 2 = 14,
    // shown as "1y 2mo". Without a readable end it counts up to `today`.
    const int months = (to.year() - from->year()) * 12 + (to.month() - from->month());
    // Start and end in the same month, or an end before the start, show no tenure.
    if (months <= 0)
        return {};
    const int years = months / 12;
    const int rest = months % 12;
    if (years == 0)
        return QString::number(rest) + u"mo"_s;
    if (rest != 0)
        return u"%1y %2mo"_s.arg(QString::number(years), QString::number(rest));
    // Only whole years get here: 12 months read "1 yr", 24 read "2 yrs".
    return years == 1 ? u"1 yr"_s : u"%1 yrs"_s.arg(years);
}

QString year(const std::optional<QString> &text)
{
    const auto date = parse(text);
    return date ? QString::number(date->year()) : QString();
}

QString yearRange(const std::optional<QString> &start, const std::optional<QString> &end)
{
    const QString from = year(start);
    const QString to = year(end);
    // A period within one year shows it once, not as "2019 — 2019".
    if (!from.isEmpty() && from == to)
        return from;
    return contactRulesSpan(from, to);
}

} // namespace CareerDates

bool isAiSource(const QString &source)
{
    // Lowercased once, so the tests ignore how the source is capitalised.
    const QString lower = source.toLower();
    return lower.contains(u"drummel"_s) || lower.contains(u" ai"_s) || lower.endsWith(u"ai"_s);
}

QString dayLabel(QDate day, QDate today)
{
    // Positive for days in the past: yesterday gives 1.
    const qint64 days = day.daysTo(today);
    if (days == 0)
        return u"Today"_s;
    if (days == 1)
        return u"Yesterday"_s;
    // Seven days back has the same weekday name as today, so from there on the full date is
    // needed. Two to six days back the weekday alone is clear.
    if (days >= 7)
        return QLocale(QLocale::English).toString(day, u"dd MMM yyyy"_s);
    return QLocale(QLocale::English).toString(day, u"dddd"_s);
}

QDateTime logTime(const QString &timestamp)
{
    const QString text = timestamp.trimmed();
    if (text.isEmpty())
        return {};
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    // A stamp with a zone or offset is shifted to local time; one without is read as local
    // already. Blank or unreadable text gives an invalid QDateTime, which callers can test with
    // isValid().
    return dt.isValid() ? dt.toLocalTime() : QDateTime();
}

ActionLook actionLook(const QString &action)
{
    if (action == u"contact_created")
        return {u"Created Contact"_s, QColor(0x22C55E), u"add_circle"_s};
    if (action == u"contact_updated")
        return {u"Updated Contact"_s, QColor(0x0A66C2), u"edit"_s};
    if (action == u"note_added")
        return {u"Added Note"_s, QColor(0x8B5CF6), u"sticky_note"_s};
    if (action == u"contact_deleted")
        return {u"Deleted Contact"_s, QColor(0xEF4444), u"delete"_s};
    // An action not listed above gets a title made from its own code: "deal_linked" becomes "Deal
    // Linked". Skipping empty parts keeps doubled underscores from leaving extra spaces. The copy
    // is needed because replace() changes the string in place.
    QStringList words = QString(action).replace(u'_', u' ').split(u' ', Qt::SkipEmptyParts);
    for (QString &word : words)
        word = word.left(1).toUpper() + word.mid(1);
    return {words.join(u' '), QColor(0x64748B), u"bolt"_s};
}

QString serverText(const QByteArray &body, const QString &fallback)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    // `fallback` is for bodies that are not a JSON object, an empty body included. Once there is
    // an object, the text comes from the body itself.
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return fallback;
    if (!doc.isObject())
        return fallback;
    const QJsonValue detail = doc.object().value(u"detail");
    // A string is returned as it is, even when empty; a list or an object is returned as compact
    // JSON, so {"detail":["a","b"]} shows ["a","b"].
    if (detail.isString())
        return detail.toString();
    if (detail.isArray())
        return QString::fromUtf8(QJsonDocument(detail.toArray()).toJson(QJsonDocument::Compact));
    if (detail.isObject())
        return QString::fromUtf8(QJsonDocument(detail.toObject()).toJson(QJsonDocument::Compact));
    if (!detail.isUndefined() && !detail.isNull())
        return detail.toVariant().toString();
    // Reached when `detail` is missing or null: the whole body is shown.
    return QString::fromUtf8(body);
}

QString contactFullName(const ContactDetails &contact)
{
    QString name = contact.name;
    const QString last = contact.lastName.value_or(QString());
    if (!last.isEmpty())
        name += u' ' + last;
    return name.trimmed();
}

std::pair<QString, QString> splitFullName(const QString &text)
{
    // The first word is the name and all the others the last name: "One Two Three" gives "One" and
    // "Two Three". value(0) returns an empty string for blank text, where indexing would be out of
    // range.
    const QStringList words = text.trimmed().split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    return {words.value(0), words.mid(1).join(u' ')};
}

QString normalizeUrl(const QString &text)
{
    const QString value = text.trimmed();
    if (value.isEmpty())
        return {};
    if (value.startsWith(u"http://"_s, Qt::CaseInsensitive) || value.startsWith(u"https://"_s, Qt::CaseInsensitive))
        return value;
    return u"https://"_s + value;
}

std::pair<QString, QString> splitStoredPhone(const QString &stored)
{
    // A number that cannot be parsed is returned whole, with +91 as its code. phoneToSend relies
    // on this same pair.
    if (const auto split = PhoneFormat::parsePhoneNumber(stored))
        return {u"+"_s + split->countryCode, split->number};
    return {u"+91"_s, stored};
}

QString phoneToSend(const QString &stored, const QString &dialCode, const QString &number)
{
    const QString text = number.trimmed();
    // An empty field sends no lone dial code, and a number typed with its own + is not given a
    // second one.
    if (text.isEmpty() || text.startsWith(u'+'))
        return text;
    // A stored number without a code the user did not touch goes back as it
    // was: no code is invented for it.
    if (!PhoneFormat::parsePhoneNumber(stored) && PhoneFormat::keepsStoredPhone(stored, stored, u"+91"_s, text, dialCode))
        return text;
    // Joined without a space: "+44" and "2012" give "+442012".
    return dialCode + text;
}

edit_body::EditBody basicInfoBody(const BasicInfoValues &values, const ContactDetails &stored,
                                  const edit_body::EditedKeys &edited)
{
    edit_body::EditBody body(stored.stored, edited);
    // One text holds both names, so the "name" key decides for last_name too. An untouched name is
    // kept, not split again: a stored name of two words would otherwise lose its second word to
    // the last name.
    if (body.changed(u"name"_s)) {
        const auto [first, last] = splitFullName(values.name);
        body.set(u"name"_s, first).set(u"last_name"_s, last);
    } else {
        body.keep(u"name"_s).keep(u"last_name"_s);
    }
    body.put(u"title"_s, values.title.trimmed());
    body.put(u"seniority"_s, values.seniority.trimmed());
    body.put(u"country"_s, values.country.trimmed());
    body.put(u"state"_s, values.state.trimmed());
    body.put(u"city"_s, values.city.trimmed());
    // Blank pieces are dropped: "a, ,b" gives the list ["a","b"] and the keywords "a, b". Clearing
    // the field sends an empty list and an empty text.
    if (body.changed(u"product_tags"_s)) {
        QJsonArray tags;
        QStringList tagTexts;
        for (const QString &piece : values.productTags.split(u',')) {
            if (const QString tag = piece.trimmed(); !tag.isEmpty()) {
                tags.append(tag);
                tagTexts.append(tag);
            }
        }
        // The field opens from `keywords`: the typed tags go back there too.
        body.set(u"product_tags"_s, tags).set(u"keywords"_s, tagTexts.join(u", "_s));
    } else {
        body.keep(u"product_tags"_s).keep(u"keywords"_s);
    }
    body.put(u"email"_s, values.email.trimmed());
    body.put(u"secondary_email"_s, values.secondaryEmail.trimmed());
    // Each phone is checked against its own stored number, which phoneToSend needs to tell an
    // untouched number from a new one.
    body.putWith(u"mobile_phone"_s, [&] {
        return phoneToSend(stored.mobilePhone.value_or(QString()), values.mobileDialCode, values.mobilePhone);
    });
    body.putWith(u"corporate_phone"_s, [&] {
        return phoneToSend(stored.corporatePhone.value_or(QString()), values.workDialCode, values.workPhone);
    });
    return body;
}

edit_body::EditBody socialMediaBody(const ContactDetails &contact, const QString &linkedin, const QString &facebook,
                                    const QString &twitter, const edit_body::EditedKeys &edited)
{
    edit_body::EditBody body(contact.stored, edited);
    // These three are not edited here, so they go through keep() with no new value.
    body.keep(u"name"_s).keep(u"last_name"_s).keep(u"email"_s);
    body.put(u"person_linkedin_url"_s, normalizeUrl(linkedin));
    body.put(u"facebook_url"_s, normalizeUrl(facebook));
    body.put(u"twitter_url"_s, normalizeUrl(twitter));
    return body;
}

std::optional<QString> socialLinkError(const QString &text, QStringList domains, const QString &message)
{
    // nullopt means no error. A blank link is accepted, which lets the user clear the field.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const QString normalized = normalizeUrl(text);
    // One matching domain is enough; the message comes back only after the whole list has failed.
    for (const QString &domain : domains) {
        if (normalized.contains(domain))
            return std::nullopt;
    }
    return message;
}

std::optional<QString> linkedinLinkError(const QString &text)
{
    return socialLinkError(text, {u"linkedin.com"_s}, u"Please enter a valid LinkedIn URL"_s);
}

std::optional<QString> facebookLinkError(const QString &text)
{
    return socialLinkError(text, {u"facebook.com"_s}, u"Please enter a valid Facebook URL"_s);
}

std::optional<QString> twitterLinkError(const QString &text)
{
    // Takes both domains, so links under either name of the service are accepted.
    return socialLinkError(text, {u"twitter.com"_s, u"x.com"_s}, u"Please enter a valid Twitter/X URL"_s);
}

} // namespace contact_profile
