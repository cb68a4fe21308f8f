// Invoices: "/invoices/" in pages of 20 with status, due-date and search
// filters, the figures under the same filters, a proposed number, a small
// PDF per invoice, deletes and creates; the product catalogue and the
// currency list. The seed is dated from the server's today so every tab of
// the invoice list has rows.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QUrlQuery>

#include <algorithm>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Answers the invoice, product and currency requests from records held in the SampleData it is
// given. registerInvoicesRoutes() fills the invoice collection first and then binds handlers that
// read and change that same collection, so a create or delete shows in the next list, in the
// figures and in the proposed number. The list and the figures both turn the query into an
// InvoiceQuery and pass it through matchingInvoices(), which keeps the two in step. Create, number
// proposal, PDF and delete all look invoices up by their number through invoiceIndex(). Products
// and currencies are built anew on each request and never stored.
const QString kInvoices = QStringLiteral("invoices");

// Ids outside 1 to 4 are pulled to the nearest end instead of failing: 0, which is what a missing
// currency_id reads as, gives INR, and 9 gives GBP. The id in the answer is the clamped one.
QJsonObject sampleCurrency(int id)
{
    static const char *codes[][3] = {{"INR", "Indian Rupee", "₹"}, {"USD", "US Dollar", "$"},
                                     {"EUR", "Euro", "€"},         {"GBP", "British Pound", "£"}};
    const int i = std::clamp(id, 1, 4) - 1;
    return QJsonObject{{QStringLiteral("id"), i + 1},
                       {QStringLiteral("code"), QString::fromUtf8(codes[i][0])},
                       {QStringLiteral("name"), QString::fromUtf8(codes[i][1])},
                       {QStringLiteral("symbol"), QString::fromUtf8(codes[i][2])},
                       {QStringLiteral("enabled"), true}};
}

QJsonArray sampleCurrencies()
{
    QJsonArray all;
    for (int id = 1; id <= 4; ++id)
        all.append(sampleCurrency(id));
    return all;
}

QList<QJsonObject> sampleProducts()
{
    static const char *names[] = {"Website design", "SEO audit", "Hosting (1 year)", "Logo pack", "Support hours",
                                  "Email campaign", "Analytics setup", "Copywriting"};
    static const double prices[] = {1500, 450, 120, 300, 60, 250, 400, 80};
    QList<QJsonObject> products;
    // The bound is written out and has to match the length of both arrays, which are read side by
    // side.
    for (int i = 0; i < 8; ++i) {
        products.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                    {QStringLiteral("name"), QString::fromLatin1(names[i])},
                                    {QStringLiteral("price"), QString::number(prices[i], 'f', 2)},
                                    {QStringLiteral("currency"),
                                     QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("symbol"), QStringLiteral("₹")}}}});
    }
    return products;
}

// Gives year-month-day with leading zeros, the form in which comparing two strings also compares
// the dates. InvoiceQuery::matches() depends on this.
QString isoDay(const QDate &day)
{
    return day.toString(Qt::ISODate);
}

// Does nothing when the collection already holds invoices, so existing records are neither doubled
// nor overwritten.
void seedInvoices(SampleData &data)
{
    SampleCollection &invoices = data.collections[kInvoices];
    if (!invoices.records.isEmpty())
        return;
    static const char *clients[] = {"Asha Rao", "Bruno Silva", "Chen Wei", "Dara Okafor", "Elena Petrova",
                                    "Farid Haddad"};
    const QDate today = QDate::currentDate();
    const QList<QJsonObject> products = sampleProducts();
    for (int n = 0; n < 30; ++n) {
        // Every tab fills: pending ahead, overdue behind, paid on both sides
        // (paid rows inside the overdue range included).
        QString status;
        int dueIn = 0;
        // The remainder picks the status and n shifts the due date, so rows of one status spread
        // over different days. For n = 0 to 4 this gives pending in 3 days, overdue by 3, paid 7
        // days past due, pending since yesterday and paid but due in 14 days. Row 8 takes the even
        // branch of case 3 and is pending with today as its due date.
        switch (n % 5) {
        case 0: status = QStringLiteral("Pending"); dueIn = 3 + n; break;
        case 1: status = QStringLiteral("Overdue"); dueIn = -2 - n; break;
        case 2: status = QStringLiteral("Paid"); dueIn = -5 - n; break;
        case 3: status = QStringLiteral("Pending"); dueIn = n % 2 ? -1 : 0; break;
        default: status = QStringLiteral("Paid"); dueIn = 10 + n; break;
        }
        // Products, quantities and clients cycle at different lengths (8, 3 and 6). Row 9, for
        // example, is one SEO audit for Dara Okafor at "450.00", numbered INV-1010 and in dollars
        // because 9 % 4 is 1.
        const QJsonObject product = products.at(n % products.size());
        const double price = product.value(QStringLiteral("price")).toString().toDouble();
        const int quantity = 1 + n % 3;
        // Stays within 1 to 6 to fit the six names in clients, which is indexed with clientId - 1.
        const int clientId = 1 + n % 6;
        invoices.insert(QJsonObject{
            {QStringLiteral("invoice_id"), QStringLiteral("INV-%1").arg(1001 + n)},
            {QStringLiteral("amount"), QString::number(price * quantity, 'f', 2)},
            {QStringLiteral("status"), status},
            {QStringLiteral("due_date"), isoDay(today.addDays(dueIn))},
            {QStringLiteral("created_on"),
             QDateTime(today.addDays(-30 + n), QTime(9, 30), Qt::UTC).toString(Qt::ISODate)},
            {QStringLiteral("client_type"), QStringLiteral("Contact")},
            {QStringLiteral("currency"), QJsonObject{{QStringLiteral("id"), n % 4 == 1 ? 2 : 1},
                                                     {QStringLiteral("symbol"), n % 4 == 1 ? QStringLiteral("$") : QStringLiteral("₹")}}},
            {QStringLiteral("client_details"),
             QJsonObject{{QStringLiteral("id"), clientId},
                         {QStringLiteral("name"), QString::fromLatin1(clients[clientId - 1])},
                         {QStringLiteral("email"), QString::fromLatin1(clients[clientId - 1]).section(u' ', 0, 0).toLower()
                                                       + QStringLiteral("@example.com")}}},
            {QStringLiteral("created_by"), QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("name"), QStringLiteral("Sam Carter")}}},
            {QStringLiteral("invoice_products"),
             QJsonArray{QJsonObject{{QStringLiteral("id"), n + 1},
                                    {QStringLiteral("product"), product.value(QStringLiteral("id"))},
                                    {QStringLiteral("product_name"), product.value(QStringLiteral("name"))},
                                    {QStringLiteral("quantity"), quantity},
                                    {QStringLiteral("unit_price"), QString::number(price, 'f', 2)},
                                    {QStringLiteral("tax"), QStringLiteral("0.00")},
                                    {QStringLiteral("discount"), QStringLiteral("0.00")}}}},
        });
    }
}

// The filters of one request. An empty field means that filter is off, and the filters that are on
// must all hold.
struct InvoiceQuery
{
    QString status;
    QString after;
    QString before;
    QString search;

    // A parameter that is absent, empty or only spaces ends up as an empty string, which matches()
    // treats as no filter.
    static InvoiceQuery of(const RecordedRequest &request)
    {
        const auto value = [&request](const char *key) {
            return request.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded).trimmed();
        };
        return {value("status"), value("due_date_after"), value("due_date_before"), value("search")};
    }

    // Both date bounds are inclusive and compared as text, so they must come as year-month-day. An
    // invoice with no due date fails as soon as either bound is set, but passes when neither is.
    // The search looks for a piece of the invoice number or of the client's name, not of the
    // e-mail.
    bool matches(const QJsonObject &invoice) const
    {
        if (!status.isEmpty() && invoice.value(QStringLiteral("status")).toString().compare(status, Qt::CaseInsensitive) != 0)
            return false;
        const QString due = invoice.value(QStringLiteral("due_date")).toString();
        if (!after.isEmpty() && (due.isEmpty() || due < after))
            return false;
        if (!before.isEmpty() && (due.isEmpty() || due > before))
            return false;
        if (search.isEmpty())
            return true;
        return invoice.value(QStringLiteral("invoice_id")).toString().contains(search, Qt::CaseInsensitive)
            || invoice.value(QStringLiteral("client_details")).toObject().value(QStringLiteral("name")).toString().contains(search, Qt::CaseInsensitive);
    }
};

// Returns copies of the matching invoices, newest first.
QList<QJsonObject> matchingInvoices(const SampleData &data, const InvoiceQuery &query)
{
    QList<QJsonObject> rows;
    for (const QJsonObject &invoice : data.collections.value(kInvoices).records) {
        if (query.matches(invoice))
            rows.append(invoice);
    }
    // created_on is written as a UTC ISO string by both the seed and the create, so text order is
    // time order. The stable sort keeps invoices made within the same second in their stored
    // order, which stops rows from changing place between pages.
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("created_on")).toString() > b.value(QStringLiteral("created_on")).toString();
    });
    return rows;
}

// Finds an invoice by its exact, case-sensitive number. The result is a position in the records
// list, so it holds only until an invoice is added or removed; use it straight away, as the PDF
// and delete handlers do.
std::optional<qsizetype> invoiceIndex(const SampleData &data, const QString &number)
{
    const QList<QJsonObject> &records = data.collections.value(kInvoices).records;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records.at(i).value(QStringLiteral("invoice_id")).toString() == number)
            return i;
    }
    return std::nullopt;
}

// A one-page PDF whose only text names the invoice.
QByteArray invoicePdf(const QJsonObject &invoice)
{
    // The arguments go in with a single arg() call, so a "%1" inside a client's name is not taken
    // for a placeholder. The amount goes through QVariant because a created invoice may carry it
    // as a number or as a string.
    QString line = QStringLiteral("Invoice %1  %2  %3")
                       .arg(invoice.value(QStringLiteral("invoice_id")).toString(),
                            invoice.value(QStringLiteral("client_details")).toObject().value(QStringLiteral("name")).toString(),
                            invoice.value(QStringLiteral("amount")).toVariant().toString());
    QByteArray text;
    // Parentheses delimit a PDF string and the backslash escapes in it, so these three get a
    // backslash in front. Characters beyond ASCII become "?", which keeps the text to one byte a
    // character.
    for (const QChar c : line) {
        const char ch = c.unicode() < 128 ? char(c.unicode()) : '?';
        if (ch == '(' || ch == ')' || ch == '\\')
            text.append('\\');
        text.append(ch);
    }
    // The page is 612 by 792 points, so 72 720 starts the text one inch from the left edge and one
    // inch below the top.
    const QByteArray stream = "BT /F1 18 Tf 72 720 Td (" + text + ") Tj ET";
    // Position in this list fixes the object number (index + 1), and references such as "4 0 R"
    // are written out by hand. Moving or inserting an entry means renumbering them. Length counts
    // the bytes of the stream alone, without the line breaks around it.
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Has to be taken before the object is appended, as the table needs the byte where "1 0
        // obj" begins. The header is 9 bytes long, so the first offset is 9.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table counts one entry more than there are objects, since entry 0 heads the list of free
    // objects: five objects give "0 6". Each entry must be exactly 20 bytes, hence the padding to
    // ten digits and the space before the line break.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // A reader starts at the end of the file, follows startxref to the table and finds the
    // catalogue through Root, which is object 1.
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// The billed record of a create, from the sample's own records where it has them.
QJsonObject invoiceClient(const SampleData &data, const QString &clientType, int id)
{
    // The type is matched without regard to case, and whatever is neither a lead nor a deal, an
    // empty type included, is looked up among the contacts.
    const QString lower = clientType.toLower();
    const QString collection = lower == QStringLiteral("lead") ? QStringLiteral("records")
                             : lower == QStringLiteral("deal") ? QStringLiteral("deals")
                                                               : QStringLiteral("contacts");
    QString name;
    QString email;
    if (const auto record = data.collections.value(collection).find(id)) {
        name = record->value(QStringLiteral("name")).toString();
        // The collections name their records differently, so the name is tried as a whole, then as
        // first and last name, then as the deal's name.
        if (name.isEmpty())
            name = (record->value(QStringLiteral("first_name")).toString() + QLatin1Char(' ')
                    + record->value(QStringLiteral("last_name")).toString()).trimmed();
        if (name.isEmpty())
            name = record->value(QStringLiteral("deal_name")).toString();
        email = record->value(QStringLiteral("email")).toString();
    }
    // Reached when there is no such record or it has no name. Lead 7 then becomes "Lead #7", so
    // the client's name is not left blank.
    if (name.isEmpty())
        name = QStringLiteral("%1 #%2").arg(clientType.isEmpty() ? QStringLiteral("Client") : clientType).arg(id);
    QJsonObject client{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
    // A missing e-mail is sent as null, not as an empty string.
    client.insert(QStringLiteral("email"), email.isEmpty() ? QJsonValue() : QJsonValue(email));
    return client;
}

// All checks run before the one insert at the end, so a refused request leaves the data as it was.
// Errors are keyed by the field they concern, each with a list of messages.
Answer createInvoiceAnswer(SampleData &data, const RecordedRequest &request)
{
    const QJsonObject body = request.jsonObject();
    const QString number = body.value(QStringLiteral("invoice_id")).toString();
    if (number.trimmed().isEmpty())
        return Answer::json(QJsonObject{{QStringLiteral("invoice_id"), QJsonArray{QStringLiteral("This field is required.")}}}, 400);
    if (invoiceIndex(data, number))
        return Answer::json(QJsonObject{{QStringLiteral("invoice_id"), QJsonArray{QStringLiteral("invoice with this invoice id already exists.")}}}, 400);
    const QList<QJsonObject> catalogue = sampleProducts();
    QJsonArray lines;
    // Line ids start from the number of invoices: with 30 stored, the first line gets 1301. That
    // keeps clear of the seeded lines, which use 1 to 30.
    int lineId = 1000 + int(data.collections.value(kInvoices).records.size()) * 10;
    for (const QJsonValue &value : body.value(QStringLiteral("invoice_products")).toArray()) {
        const QJsonObject line = value.toObject();
        // A missing or non-numeric product reads as 0, which no catalogue entry has, so it ends in
        // the "Unknown product." answer. A request without any lines skips the loop and is
        // accepted.
        const int productId = line.value(QStringLiteral("product")).toInt();
        QJsonObject product;
        for (const QJsonObject &candidate : catalogue) {
            if (candidate.value(QStringLiteral("id")).toInt() == productId)
                product = candidate;
        }
        if (product.isEmpty())
            return Answer::json(QJsonObject{{QStringLiteral("invoice_products"), QJsonArray{QStringLiteral("Unknown product.")}}}, 400);
        // A unit price in the request wins over the catalogue price. Quantity, tax and discount
        // are passed on as sent; one that is absent is undefined, and QJsonObject leaves such a
        // key out.
        lines.append(QJsonObject{{QStringLiteral("id"), ++lineId},
                                 {QStringLiteral("product"), productId},
                                 {QStringLiteral("product_name"), product.value(QStringLiteral("name"))},
                                 {QStringLiteral("quantity"), line.value(QStringLiteral("quantity"))},
                                 {QStringLiteral("unit_price"), line.contains(QStringLiteral("unit_price"))
                                                                    ? line.value(QStringLiteral("unit_price"))
                                                                    : product.value(QStringLiteral("price"))},
                                 {QStringLiteral("tax"), line.value(QStringLiteral("tax"))},
                                 {QStringLiteral("discount"), line.value(QStringLiteral("discount"))}});
    }
    const QJsonObject currency = sampleCurrency(body.value(QStringLiteral("currency_id")).toInt());
    // The amount is the one in the request; it is not worked out from the lines. created_on comes
    // from the server's clock in the seed's format, which the sort in matchingInvoices() relies
    // on.
    QJsonObject record{
        {QStringLiteral("invoice_id"), number},
        {QStringLiteral("amount"), body.value(QStringLiteral("amount"))},
        {QStringLiteral("status"), body.value(QStringLiteral("status"))},
        {QStringLiteral("due_date"), body.value(QStringLiteral("due_date"))},
        {QStringLiteral("created_on"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
        {QStringLiteral("client_type"), body.value(QStringLiteral("client_type"))},
        {QStringLiteral("description"), body.value(QStringLiteral("description"))},
        {QStringLiteral("currency"), QJsonObject{{QStringLiteral("id"), currency.value(QStringLiteral("id"))},
                                                 {QStringLiteral("symbol"), currency.value(QStringLiteral("symbol"))},
                                                 {QStringLiteral("name"), currency.value(QStringLiteral("name"))}}},
        {QStringLiteral("client_details"), invoiceClient(data, body.value(QStringLiteral("client_type")).toString(),
                                                         body.value(QStringLiteral("client_id")).toInt())},
        {QStringLiteral("invoice_products"), lines},
    };
    return Answer::json(data.collections[kInvoices].insert(record), 201);
}

} // namespace

// The handlers keep a reference to data, so it has to outlive the server's use of them.
void registerInvoicesRoutes(SampleServer &server, SampleData &data)
{
    seedInvoices(data);

    server.handleSignedIn("GET", QStringLiteral("/invoices/"), [&data](const RecordedRequest &request, int) {
        // Works on a copy because the request is const. A page_size sent by the client is kept; 20
        // is filled in only when there is none.
        QUrlQuery paging = request.query;
        if (!paging.hasQueryItem(QStringLiteral("page_size")))
            paging.addQueryItem(QStringLiteral("page_size"), QStringLiteral("20"));
        RecordedRequest paged = request;
        paged.query = paging;
        return pagedAnswer(paged, matchingInvoices(data, InvoiceQuery::of(request)));
    });
    server.handleSignedIn("POST", QStringLiteral("/invoices/"),
                          [&data](const RecordedRequest &request, int) { return createInvoiceAnswer(data, request); });
    // Sums over all matching invoices, not just one page. The status alone decides the group: a
    // pending invoice due yesterday counts as outstanding, not as overdue.
    server.handleSignedIn("GET", QStringLiteral("/invoices/stats/"), [&data](const RecordedRequest &request, int) {
        double outstanding = 0, paid = 0, overdue = 0;
        const QList<QJsonObject> rows = matchingInvoices(data, InvoiceQuery::of(request));
        for (const QJsonObject &invoice : rows) {
            const double amount = invoice.value(QStringLiteral("amount")).toVariant().toDouble();
            const QString status = invoice.value(QStringLiteral("status")).toString().toLower();
            if (status == QStringLiteral("paid"))
                paid += amount;
            else if (status == QStringLiteral("overdue"))
                overdue += amount;
            else
                outstanding += amount;
        }
        return Answer::json(QJsonObject{{QStringLiteral("total_outstanding"), outstanding},
                                        {QStringLiteral("total_paid"), paid},
                                        {QStringLiteral("total_overdue"), overdue},
                                        {QStringLiteral("total_count"), int(rows.size())},
                                        {QStringLiteral("currency_symbol"), QStringLiteral("₹")}});
    });
    server.handleSignedIn("GET", QStringLiteral("/invoices/generate-invoice-id/"), [&data](const RecordedRequest &, int) {
        // With the 30 seeded invoices this starts at INV-1031. After INV-1005 is deleted it starts
        // at 1030, finds that taken and moves on to 1031. The number is not reserved, so two calls
        // with no create between them get the same answer.
        int next = 1001 + int(data.collections.value(kInvoices).records.size());
        while (invoiceIndex(data, QStringLiteral("INV-%1").arg(next)))
            ++next;
        return Answer::json(QJsonObject{{QStringLiteral("invoice_id"), QStringLiteral("INV-%1").arg(next)}});
    });
    server.handleSignedIn("GET", QStringLiteral("/invoices/*/download-pdf/"), [&data](const RecordedRequest &request, int) {
        // The wildcard part of the path is the invoice number, such as INV-1010, not a numeric
        // record id.
        const auto index = invoiceIndex(data, request.captures.value(0));
        if (!index)
            return Answer::detail(404, QStringLiteral("Not found."));
        return Answer::raw(invoicePdf(data.collections[kInvoices].records.at(*index)), "application/pdf");
    });
    server.handleSignedIn("DELETE", QStringLiteral("/invoices/*/"), [&data](const RecordedRequest &request, int) {
        const auto index = invoiceIndex(data, request.captures.value(0));
        if (!index)
            return Answer::detail(404, QStringLiteral("Not found."));
        // Removed by position, since the lookup was by number. The number is free again afterwards
        // and can be proposed or used by a later create.
        data.collections[kInvoices].records.removeAt(*index);
        return Answer::noContent();
    });
    server.handleSignedIn("GET", QStringLiteral("/products/"), [](const RecordedRequest &request, int) {
        return pagedAnswer(request, sampleProducts());
    });
    // Answers with a plain array, unlike the products, which go through pagedAnswer().
    server.handleSignedIn("GET", QStringLiteral("/currency/"), [](const RecordedRequest &, int) {
        return Answer::json(sampleCurrencies());
    });
}
