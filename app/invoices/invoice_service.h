#pragma once

// The one client of the invoice resources. Each operation sends one request
// with the bearer header set and gives the decoded answer; a refused request
// or an answer of the wrong shape fails with InvoiceError (see each
// operation). Every value placed in an address is percent-encoded, so no
// invoice number or search text can add a path step or a parameter.

#include "app/core/api_service.h"
#include "app/core/load_result.h"
#include "app/invoices/invoice_models.h"

#include "platform/json/ordered_json.h"

#include <QCoro/QCoroTask>

#include <optional>

class InvoiceService
{
public:
    struct Filter
    {
        std::optional<QString> status;
        std::optional<QString> dueDateAfter;
        std::optional<QString> dueDateBefore;
    };

    // GET "/invoices/" for one page of 20, newest first. Only a 200 answer
    // is a page; any other status fails. An empty search is not sent.
    QCoro::Task<InvoiceListResponse> fetchInvoices(Filter filter, QString search, int page) const;
    // GET "/invoices/stats/" under the same filters (no "?" without one).
    QCoro::Task<InvoiceStatsModel> fetchStats(Filter filter) const;
    // The first page of the catalogue; empty unless the answer is 200.
    QCoro::Task<QList<ProductCatalogModel>> fetchProducts() const;
    // Every currency; empty unless the answer is 200.
    QCoro::Task<QList<CurrencyModel>> fetchCurrencies() const;
    // The proposed invoice number, or why none could be read (a refused
    // answer, or one without a number).
    QCoro::Task<LoadResult<QString>> fetchGeneratedInvoiceId() const;
    // Fails with "Failed to submit invoice: <status>" unless 200 or 201.
    QCoro::Task<InvoiceModel> createInvoice(platform::OrderedJsonObject body) const;
    // The PDF's bytes; fails with "PDF download failed: <status>" unless 200,
    // and when the bytes are not a PDF document.
    QCoro::Task<QByteArray> downloadPdf(QString invoiceId) const;
    // Fails with "Delete failed: <status>" unless 200 or 204.
    QCoro::Task<void> deleteInvoice(QString invoiceId) const;

    static QString invoicesUrl(const Filter &filter, const QString &search, int page);
    static QString statsUrl(const Filter &filter);

private:
    ApiService m_api;
};
