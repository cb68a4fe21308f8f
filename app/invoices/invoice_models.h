#pragma once

// The invoice records as the backend's "/invoices/", "/products/" and
// "/currency/" resources send them, with the status vocabulary and its
// colours and the few writing rules every invoice view shares.
//
// Readers are tolerant: a missing or unreadable scalar gives an empty value.
// A nested record that is not a JSON object, or a list that is not an array
// of objects, makes the whole answer fail with InvoiceDecodeError.

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>
#include <stdexcept>

// An answer of the wrong shape, or a refused request, as the message says.
class InvoiceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    QString message() const { return QString::fromUtf8(what()); }
};

class InvoiceDecodeError : public InvoiceError
{
public:
    using InvoiceError::InvoiceError;
};

enum class InvoiceStatus { overdue, pending, paid, unknown };

namespace invoice_status {
// Compares the lower-cased text with "overdue", "pending" and "paid".
InvoiceStatus fromApi(const std::optional<QString> &text);
QString label(InvoiceStatus status);
QColor textColor(InvoiceStatus status);
QColor badgeBackground(InvoiceStatus status);
} // namespace invoice_status

struct InvoiceCurrency
{
    int id = 0;
    QString symbol = QStringLiteral("₹");
    static InvoiceCurrency fromJson(const QJsonObject &json);
    friend bool operator==(const InvoiceCurrency &, const InvoiceCurrency &) = default;
};

struct InvoiceClientDetails
{
    int id = 0;
    QString name;
    std::optional<QString> email;
    static InvoiceClientDetails fromJson(const QJsonObject &json);
    friend bool operator==(const InvoiceClientDetails &, const InvoiceClientDetails &) = default;
};

struct InvoiceCreatedBy
{
    int id = 0;
    QString name;
    static InvoiceCreatedBy fromJson(const QJsonObject &json);
    friend bool operator==(const InvoiceCreatedBy &, const InvoiceCreatedBy &) = default;
};

struct InvoiceProduct
{
    int id = 0;
    QString productName;
    double quantity = 0;
    double unitPrice = 0;
    static InvoiceProduct fromJson(const QJsonObject &json);
    friend bool operator==(const InvoiceProduct &, const InvoiceProduct &) = default;
};

struct InvoiceModel
{
    QString invoiceId; // the number users see, and the key of its addresses
    double amount = 0;
    // Calendar days: a text with an offset is read in UTC, one without in
    // local time.
    std::optional<QDate> dueDate;
    std::optional<QDate> createdOn;
    InvoiceStatus status = InvoiceStatus::unknown;
    InvoiceCurrency currency;
    InvoiceClientDetails clientDetails;
    std::optional<InvoiceCreatedBy> createdBy;
    QList<InvoiceProduct> invoiceProducts;

    static InvoiceModel fromJson(const QJsonObject &json);
    friend bool operator==(const InvoiceModel &, const InvoiceModel &) = default;
};

struct InvoiceListResponse
{
    int count = 0;
    QList<InvoiceModel> results;
    static InvoiceListResponse fromJson(const QJsonObject &json);
};

struct InvoiceStatsModel
{
    double totalOutstanding = 0;
    double totalPaid = 0;
    double totalOverdue = 0;
    int totalCount = 0;
    QString currencySymbol = QStringLiteral("₹");
    static InvoiceStatsModel fromJson(const QJsonObject &json);
    friend bool operator==(const InvoiceStatsModel &, const InvoiceStatsModel &) = default;
};

struct CurrencyModel
{
    int id = 0;
    QString code;
    QString name;
    QString symbol;
    // "INR — Indian Rupee (₹)".
    QString displayLabel() const;
    static CurrencyModel fromJson(const QJsonObject &json);
    friend bool operator==(const CurrencyModel &, const CurrencyModel &) = default;
};

struct ProductCatalogCurrency
{
    int id = 0;
    QString symbol;
    static ProductCatalogCurrency fromJson(const QJsonObject &json);
    friend bool operator==(const ProductCatalogCurrency &, const ProductCatalogCurrency &) = default;
};

struct ProductCatalogModel
{
    int id = 0;
    QString name;
    double price = 0;
    // Without a currency object the product counts in rupees.
    ProductCatalogCurrency currency{0, QStringLiteral("₹")};
    static ProductCatalogModel fromJson(const QJsonObject &json);
    friend bool operator==(const ProductCatalogModel &, const ProductCatalogModel &) = default;
};

struct ProductCatalogResponse
{
    QList<ProductCatalogModel> results;
    static ProductCatalogResponse fromJson(const QJsonObject &json);
};

namespace invoice_format {
// Two decimals, nearest, halves away from zero, no grouping: "1234.50".
QString fixed2(double value);
// The symbol, then fixed2: "$1234.50", "₹-3.00".
QString money(const QString &symbol, double amount);
// "05 Mar 2026".
QString dayMonthYear(const QDate &date);
// "2026-03-05", the form of the query filters and the create body.
QString apiDate(const QDate &date);
// Whole calendar days from `from` to `to`.
qint64 daysBetween(const QDate &from, const QDate &to);
// A quantity: 2 for 2.0, else its shortest decimal form (2.5).
QString quantity(double value);
// The local calendar date of platform::Clock.
QDate today();
} // namespace invoice_format

// The body as one JSON object; InvoiceDecodeError otherwise.
QJsonObject invoiceBodyObject(const QByteArray &body);

Q_DECLARE_METATYPE(InvoiceModel)
