/*
 * Turns the backend's JSON answers into plain invoice, product and currency records, and writes
 * their amounts, dates, quantities and statuses as text and colours. A response body passes
 * through invoiceBodyObject first, then through the fromJson of the outer record, which calls the
 * fromJson of the nested ones. The helpers in the anonymous namespace decide which gaps are
 * tolerated: an absent nested value leaves the record's default in place, while one of the wrong
 * kind throws InvoiceDecodeError and ends the whole decode. Nothing is stored between calls.
 */
#include "app/invoices/invoice_models.h"

#include "app/ui_kit/iso_date.h"

#include "platform/clock/clock.h"
#include "platform/json/json_read.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cmath>
#include <cstdio>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

// A nested record: absent or null gives none; anything but an object fails.
std::optional<QJsonObject> invoiceModelsObject(const QJsonObject &json, QStringView key)
{
    // value() gives Undefined for a missing key, so a gap can be told from a wrong kind: without
    // "currency" the caller keeps its default, but "currency": 5 throws.
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isObject())
        throw InvoiceDecodeError(u"%1 is not an object"_s.arg(key).toStdString());
    return value.toObject();
}

// A list of records: absent or null gives an empty list; anything but an
// array of objects fails.
template <class F>
auto invoiceModelsList(const QJsonObject &json, QStringView key, F fromJson)
{
    // The callback leaves by throwing, so a list with one bad element never reaches a record in
    // part. Its flag picks the message: a wrong element, or a value that is no list at all.
    return json::strictList(json, key, fromJson, [key](bool inElement) {
        throw InvoiceDecodeError((inElement ? u"%1 holds a value that is not an object"_s : u"%1 is not a list"_s)
                                     .arg(key)
                                     .toStdString());
    });
}

// A missing date and a text that IsoDate cannot parse both give none, so one unreadable date does
// not cost the whole invoice. Views must therefore expect either date to be empty.
std::optional<QDate> invoiceModelsDate(const QJsonObject &json, QStringView key)
{
    const std::optional<QString> text = json::optString(json, {key});
    if (!text)
        return std::nullopt;
    const auto parsed = IsoDate::parse(*text);
    if (!parsed)
        return std::nullopt;
    return parsed->fieldsAsParsed().date();
}

QString invoiceModelsSymbol(const QJsonObject &json)
{
    return json::optString(json, {u"symbol"}).value_or(u"₹"_s);
}

} // namespace

// ---- status -------------------------------------------------------------------

InvoiceStatus invoice_status::fromApi(const std::optional<QString> &text)
{
    // An absent status becomes an empty text, which matches none of the words and ends as unknown.
    // "PAID" matches after lower-casing, but the text is not trimmed, so "paid " is unknown too.
    const QString lower = text.value_or(QString()).toLower();
    if (lower == u"overdue")
        return InvoiceStatus::overdue;
    if (lower == u"pending")
        return InvoiceStatus::pending;
    if (lower == u"paid")
        return InvoiceStatus::paid;
    return InvoiceStatus::unknown;
}

QString invoice_status::label(InvoiceStatus status)
{
    // Each enumerator is listed and there is no default, which lets a compiler with switch
    // warnings point at one added later. Unknown leaves the switch and shares the final return
    // with values outside the enum.
    switch (status) {
    case InvoiceStatus::overdue: return u"Overdue"_s;
    case InvoiceStatus::pending: return u"Pending"_s;
    case InvoiceStatus::paid: return u"Paid"_s;
    case InvoiceStatus::unknown: break;
    }
    return u"Unknown"_s;
}

// Forms a pair with badgeBackground: a new status needs a colour in both, or its badge falls back
// to the grey of unknown.
QColor invoice_status::textColor(InvoiceStatus status)
{
    switch (status) {
    case InvoiceStatus::overdue: return QColor(0xEF, 0x44, 0x44);
    case InvoiceStatus::pending: return QColor(0xB4, 0x53, 0x09);
    case InvoiceStatus::paid: return QColor(0x00, 0x90, 0x56);
    case InvoiceStatus::unknown: break;
    }
    return QColor(0x67, 0x74, 0x89);
}

QColor invoice_status::badgeBackground(InvoiceStatus status)
{
    switch (status) {
    case InvoiceStatus::overdue: return QColor(0xFF, 0xEB, 0xEE);
    case InvoiceStatus::pending: return QColor(0xFE, 0xF9, 0xC3);
    case InvoiceStatus::paid: return QColor(0xE8, 0xF5, 0xE9);
    case InvoiceStatus::unknown: break;
    }
    return QColor(0xE2, 0xE8, 0xF0);
}

// ---- records ------------------------------------------------------------------

InvoiceCurrency InvoiceCurrency::fromJson(const QJsonObject &json)
{
    // The symbol falls back to the rupee sign here as well, so a currency object without a
    // "symbol" ends like an invoice without a currency object.
    return {json::integer(json, {u"id"}), invoiceModelsSymbol(json)};
}

InvoiceClientDetails InvoiceClientDetails::fromJson(const QJsonObject &json)
{
    return {json::integer(json, {u"id"}), json::string(json, {u"name"}), json::optString(json, {u"email"})};
}

InvoiceCreatedBy InvoiceCreatedBy::fromJson(const QJsonObject &json)
{
    return {json::integer(json, {u"id"}), json::string(json, {u"name"})};
}

InvoiceProduct InvoiceProduct::fromJson(const QJsonObject &json)
{
    // The values are matched to the struct's fields by position. Quantity and unit price are both
    // doubles, so swapping them, here or in the struct, would still compile.
    return {json::integer(json, {u"id"}), json::string(json, {u"product_name"}), json::number(json, {u"quantity"}),
            json::number(json, {u"unit_price"})};
}

InvoiceModel InvoiceModel::fromJson(const QJsonObject &json)
{
    InvoiceModel invoice;
    invoice.invoiceId = json::string(json, {u"invoice_id"});
    invoice.amount = json::number(json, {u"amount"});
    invoice.dueDate = invoiceModelsDate(json, u"due_date");
    invoice.createdOn = invoiceModelsDate(json, u"created_on");
    invoice.status = invoice_status::fromApi(json::optString(json, {u"status"}));
    // The nested records are assigned when present and otherwise keep the defaults of
    // InvoiceModel: id 0 and the rupee sign for the currency, an empty client, and no creator.
    if (const auto currency = invoiceModelsObject(json, u"currency"))
        invoice.currency = InvoiceCurrency::fromJson(*currency);
    if (const auto client = invoiceModelsObject(json, u"client_details"))
        invoice.clientDetails = InvoiceClientDetails::fromJson(*client);
    if (const auto creator = invoiceModelsObject(json, u"created_by"))
        invoice.createdBy = InvoiceCreatedBy::fromJson(*creator);
    invoice.invoiceProducts = invoiceModelsList(json, u"invoice_products", &InvoiceProduct::fromJson);
    return invoice;
}

InvoiceListResponse InvoiceListResponse::fromJson(const QJsonObject &json)
{
    return {json::integer(json, {u"count"}), invoiceModelsList(json, u"results", &InvoiceModel::fromJson)};
}

InvoiceStatsModel InvoiceStatsModel::fromJson(const QJsonObject &json)
{
    InvoiceStatsModel stats;
    stats.totalOutstanding = json::number(json, {u"total_outstanding"});
    stats.totalPaid = json::number(json, {u"total_paid"});
    stats.totalOverdue = json::number(json, {u"total_overdue"});
    stats.totalCount = json::integer(json, {u"total_count"});
    stats.currencySymbol = json::optString(json, {u"currency_symbol"}).value_or(u"₹"_s);
    return stats;
}

QString CurrencyModel::displayLabel() const
{
    return code + u" — "_s + name + u" ("_s + symbol + u')';
}

CurrencyModel CurrencyModel::fromJson(const QJsonObject &json)
{
    // Code, name and symbol are three strings in a row, matched by position, so their order must
    // stay that of the struct.
    return {json::integer(json, {u"id"}), json::string(json, {u"code"}), json::string(json, {u"name"}),
            json::string(json, {u"symbol"})};
}

ProductCatalogCurrency ProductCatalogCurrency::fromJson(const QJsonObject &json)
{
    return {json::integer(json, {u"id"}), json::string(json, {u"symbol"})};
}

// The rupee default of the currency holds while the "currency" object is absent or null. Once the
// object is there, its own symbol replaces the default, and ProductCatalogCurrency adds no
// fallback.
ProductCatalogModel ProductCatalogModel::fromJson(const QJsonObject &json)
{
    ProductCatalogModel product;
    product.id = json::integer(json, {u"id"});
    product.name = json::string(json, {u"name"});
    product.price = json::number(json, {u"price"});
    if (const auto currency = invoiceModelsObject(json, u"currency"))
        product.currency = ProductCatalogCurrency::fromJson(*currency);
    return product;
}

ProductCatalogResponse ProductCatalogResponse::fromJson(const QJsonObject &json)
{
    return {invoiceModelsList(json, u"results", &ProductCatalogModel::fromJson)};
}

QJsonObject invoiceBodyObject(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // Two checks are needed, because a body such as [1, 2] is valid JSON and still no object. An
    // empty body already fails at this first one.
    if (error.error != QJsonParseError::NoError)
        throw InvoiceDecodeError("the answer is not JSON");
    if (!document.isObject())
        throw InvoiceDecodeError("the answer is not a JSON object");
    return document.object();
}

// ---- writing ------------------------------------------------------------------

QString invoice_format::fixed2(double value)
{
    // Infinity and NaN have no digits to round: printf writes them as words without a point, and
    // the splitting below relies on that point.
    if (!std::isfinite(value))
        return u"0.00"_s;
    // The exact decimal expansion of the double, rounded by hand so that a
    // tie goes to the greater figure.
    char buffer[512];
    // The largest double has 309 digits before the point, so with the point and 120 decimals the
    // text needs 430 characters and fits the buffer. The sign is left out here and put back at the
    // end.
    std::snprintf(buffer, sizeof buffer, "%.120f", std::fabs(value));
    QByteArray digits(buffer);
    const qsizetype point = digits.indexOf('.');
    QByteArray whole = digits.left(point);
    QByteArray fraction = digits.mid(point + 1);
    // Whole part and two decimals are joined without the point, so that a carry can run through
    // them as one number: 12.34 becomes "1234".
    QByteArray kept = whole + fraction.left(2);
    const QByteArray rest = fraction.mid(2);
    // More than half a cent is dropped when the first dropped digit is over 5, or is a 5 with a
    // non-zero digit behind it. The double nearest to 1.005 lies slightly below it, so its dropped
    // digits begin 4999 and the text is "1.00".
    const bool above = rest.size() > 0 && (rest[0] > '5' || (rest[0] == '5' && rest.mid(1).count('0') != rest.size() - 1));
    const bool tie = rest.size() > 0 && rest[0] == '5' && rest.mid(1).count('0') == rest.size() - 1;
    const bool negative = value < 0;
    // The digits are those of the absolute value, so for a negative figure rounding them up would
    // make it smaller. That is why a tie depends on the sign: 0.125 gives "0.13" and -0.125 gives
    // "-0.12".
    const bool up = above || (tie && !negative);
    if (up) {
        // Adds one to the last kept digit and carries over nines. For 9.999 the kept "999" turns
        // into "000" and i ends at -1, so a leading 1 is added and the text becomes "10.00".
        qsizetype i = kept.size() - 1;
        while (i >= 0) {
            if (kept[i] == '9') {
                kept[i] = '0';
                --i;
            } else {
                kept[i] = char(kept[i] + 1);
                break;
            }
        }
        if (i < 0)
            kept.prepend('1');
    }
    QString text = QString::fromLatin1(kept.left(kept.size() - 2)) + u'.' + QString::fromLatin1(kept.right(2));
    // A small negative such as -0.001 rounds to zero and is written without a sign, never as
    // "-0.00".
    if (negative && text != u"0.00")
        text.prepend(u'-');
    return text;
}

QString invoice_format::money(const QString &symbol, double amount)
{
    return symbol + fixed2(amount);
}

// Expects a valid date: an invalid QDate reports 0 for its day and month. The month name comes
// from IsoDate and not from a QLocale.
QString invoice_format::dayMonthYear(const QDate &date)
{
    return u"%1 %2 %3"_s.arg(QString::number(date.day()).rightJustified(2, QChar(u'0')),
                             IsoDate::monthAbbreviation(date.month()), QString::number(date.year()));
}

QString invoice_format::apiDate(const QDate &date)
{
    return u"%1-%2-%3"_s.arg(QString::number(date.year()), QString::number(date.month()).rightJustified(2, QChar(u'0')),
                             QString::number(date.day()).rightJustified(2, QChar(u'0')));
}

// Negative when `to` lies before `from`: 1 to 5 March gives 4, the reverse -4. QDate gives 0 if
// either date is invalid, which looks the same as one day compared with itself.
qint64 invoice_format::daysBetween(const QDate &from, const QDate &to)
{
    return from.daysTo(to);
}

QString invoice_format::quantity(double value)
{
    // The limit keeps the cast to qint64 in range, since converting a larger double would be
    // undefined. Whole numbers below it are written digit by digit, without an exponent.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QDate invoice_format::today()
{
    return platform::Clock::currentDateTime().date();
}
