/*
 * Sends the invoice requests through one API client and turns the answers into the records of the
 * invoice models. Each request runs the same course: build the address, await the answer, check
 * the status, then decode the body. Refused requests and bodies of the wrong shape are thrown as
 * InvoiceError or its decode variant, except for the generated number, which comes back as a
 * LoadResult. The list and the figures build their filter parameters with one helper, so the same
 * filter selects by the same fields in both.
 */
#include "app/invoices/invoice_service.h"

#include "app/core/load_result.h"

#include "app/core/api_path.h"

#include "platform/json/json_read.h"
#include "platform/url/query.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;
using platform::url::Encoding;
using platform::url::QueryBuilder;

namespace {

// An unset field adds no parameter at all, which statsUrl relies on to recognise an empty query.
void addInvoiceFilter(QueryBuilder &query, const InvoiceService::Filter &filter)
{
    if (filter.status)
        query.add(u"status", *filter.status);
    if (filter.dueDateAfter)
        query.add(u"due_date_after", *filter.dueDateAfter);
    if (filter.dueDateBefore)
        query.add(u"due_date_before", *filter.dueDateBefore);
}

// The failure a refused request is thrown as: what failed and the status.
InvoiceError invoiceRequestError(const char *what, int status)
{
    // The number is appended directly, so `what` must bring its own separator: "Delete failed: "
    // and 404 give "Delete failed: 404".
    return InvoiceError(QByteArray(what).append(QByteArray::number(status)).toStdString());
}

} // namespace

QString InvoiceService::invoicesUrl(const Filter &filter, const QString &search, int page)
{
    // With no filter and an empty search the query holds just the four fixed parameters. The page
    // size is set here, so code that works out the number of pages must count in twenties.
    QueryBuilder query(Encoding::Component);
    query.add(u"ordering", u"-created_on").add(u"all", u"false").add(u"page", page).add(u"page_size", 20);
    addInvoiceFilter(query, filter);
    if (!search.isEmpty())
        query.add(u"search", search);
    return ApiPath::invoiceList() + u'?' + query.toString();
}

QString InvoiceService::statsUrl(const Filter &filter)
{
    QueryBuilder query(Encoding::Component);
    addInvoiceFilter(query, filter);
    // The question mark is added together with a first parameter, so the unfiltered address has no
    // dangling "?".
    return query.isEmpty() ? ApiPath::invoiceStats() : ApiPath::invoiceStats() + u'?' + query.toString();
}

// Filter and search are taken by value because the coroutine may outlive the caller's own copies.
QCoro::Task<InvoiceListResponse> InvoiceService::fetchInvoices(Filter filter, QString search, int page) const
{
    const ApiResponse response = co_await m_api.getRequest(invoicesUrl(filter, search, page), true);
    // The status must be checked before decoding. The readers tolerate missing fields, so an error
    // body like {"detail": "..."} would otherwise pass as an empty list with count 0.
    if (response.statusCode != 200)
        throw invoiceRequestError("Invoice list failed: ", response.statusCode);
    co_return InvoiceListResponse::fromJson(invoiceBodyObject(response.body));
}

QCoro::Task<InvoiceStatsModel> InvoiceService::fetchStats(Filter filter) const
{
    const ApiResponse response = co_await m_api.getRequest(statsUrl(filter), true);
    // Needed for the same reason as in the list: an error object would decode to figures of zero.
    if (response.statusCode != 200)
        throw invoiceRequestError("Invoice figures failed: ", response.statusCode);
    co_return InvoiceStatsModel::fromJson(invoiceBodyObject(response.body));
}

QCoro::Task<QList<ProductCatalogModel>> InvoiceService::fetchProducts() const
{
    const ApiResponse response = co_await m_api.getRequest(ApiPath::getProducts(), true);
    // For products and currencies the message is taken from the answer by responseFailureReason,
    // not built from a fixed text and the status.
    if (response.statusCode != 200)
        throw InvoiceError(responseFailureReason(response).toStdString());
    co_return ProductCatalogResponse::fromJson(invoiceBodyObject(response.body)).results;
}

QCoro::Task<QList<CurrencyModel>> InvoiceService::fetchCurrencies() const
{
    const ApiResponse response = co_await m_api.getRequest(ApiPath::getCurrencies(), true);
    if (response.statusCode != 200)
        throw InvoiceError(responseFailureReason(response).toStdString());
    // This answer is a bare array, which invoiceBodyObject would reject. One element that is not
    // an object fails the whole list, so no currency goes missing unnoticed.
    const std::optional<QJsonArray> array = platform::json::parseArray(response.body);
    if (!array)
        throw InvoiceDecodeError("the currency answer is not a list");
    QList<CurrencyModel> currencies;
    for (const QJsonValue &element : *array) {
        if (!element.isObject())
            throw InvoiceDecodeError("the currency answer holds a value that is not an object");
        currencies.append(CurrencyModel::fromJson(element.toObject()));
    }
    co_return currencies;
}

QCoro::Task<LoadResult<QString>> InvoiceService::fetchGeneratedInvoiceId() const
{
    const ApiResponse response = co_await m_api.getRequest(ApiPath::generateInvoiceId(), true);
    // The callback reports an unreadable body or an empty number as no value, so neither leaves as
    // an exception. One thrown while the request itself is awaited still reaches the caller.
    co_return LoadResult<QString>::parsed(response, [](const ApiResponse &answer) -> std::optional<QString> {
        try {
            const QString number = platform::json::string(invoiceBodyObject(answer.body), {u"invoice_id"});
            return number.isEmpty() ? std::nullopt : std::optional<QString>(number);
        } catch (const std::exception &) {
            return std::nullopt;
        }
    });
}

QCoro::Task<InvoiceModel> InvoiceService::createInvoice(platform::OrderedJsonObject body) const
{
    const ApiResponse response = co_await m_api.postRequest(body, ApiPath::invoiceList(), true);
    // Both 200 and 201 count as created. The body is decoded afterwards, so an InvoiceDecodeError
    // from here does not mean that the backend refused the invoice.
    if (response.statusCode != 200 && response.statusCode != 201)
        throw invoiceRequestError("Failed to submit invoice: ", response.statusCode);
    co_return InvoiceModel::fromJson(invoiceBodyObject(response.body));
}

QCoro::Task<QByteArray> InvoiceService::downloadPdf(QString invoiceId) const
{
    const ApiResponse response = co_await m_api.getRequest(ApiPath::invoiceDownloadPdf(invoiceId), true);
    // A success status alone is not enough: an HTML page sent with 200 would otherwise be saved
    // and shared as a .pdf. The marker has to be the very first bytes of the body.
    if (response.statusCode != 200)
        throw invoiceRequestError("PDF download failed: ", response.statusCode);
    // Only a PDF document is ever handed on to the system.
    if (!response.body.startsWith("%PDF-"))
        throw InvoiceError("PDF download failed: the answer is not a PDF document");
    co_return response.body;
}

QCoro::Task<void> InvoiceService::deleteInvoice(QString invoiceId) const
{
    const ApiResponse response = co_await m_api.deleteRequest(ApiPath::invoiceDelete(invoiceId));
    // The body is not read, since a 204 answer has none. Returning without an exception is the
    // sign of success.
    if (response.statusCode != 200 && response.statusCode != 204)
        throw invoiceRequestError("Delete failed: ", response.statusCode);
}
