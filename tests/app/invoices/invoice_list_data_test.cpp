// The invoice readers, the service's addresses and the tab controller
// against the loopback backend.

#include "tests/app/invoices/invoices_fixture.h"

#include "app/core/env_settings.h"
#include "app/invoices/invoice_service.h"

#include <QTimeZone>

#include <ctime>

namespace {

// Covers the invoice code from the bottom up: reading bodies, formatting figures, building
// addresses, choosing a tab's filter and finally the controller that joins them. The first groups
// are tables of inputs and expected results that need no backend, while the controller tests
// answer its requests over loopback and read its state by tab index. Time is part of the input:
// the tab filters follow the local day, and delayed answers arrive only when the test steps the
// clock. Controller tests wait for the first load before they change the answers, so that the
// requests they count are known.
struct ReaderCase {
    const char *name;
    QByteArray body;
    bool fails;
    std::function<void(const InvoiceListResponse &)> check;
};

TEST(InvoiceReaders, ToleratesScalarsAndFailsOnWrongShapes)
{
    // Single values that cannot be read fall back to a default, while a wrong shape fails the
    // whole body. In the first failing case the row before the bad one is fine, and the page is
    // still refused.
    const QList<ReaderCase> cases = {
        {"count as text", R"({"count":"37","results":[]})", false,
         [](const InvoiceListResponse &page) { EXPECT_EQ(page.count, 37); }},
        {"count unreadable", R"({"count":"n/a"})", false,
         [](const InvoiceListResponse &page) {
             // A count that is no number reads as 0, and a missing results list as an empty one.
             EXPECT_EQ(page.count, 0);
             EXPECT_TRUE(page.results.isEmpty());
         }},
        {"id with a fraction", R"({"results":[{"invoice_products":[{"id":12.5,"quantity":"abc","unit_price":"10"}]}]})", false,
         [](const InvoiceListResponse &page) {
             const InvoiceProduct &line = page.results.at(0).invoiceProducts.at(0);
             // An id must be whole, so 12.5 gives 0 and is not cut to 12. The text abc gives 0 as
             // well, while the text 10 is read as the number.
             EXPECT_EQ(line.id, 0);
             EXPECT_EQ(line.quantity, 0);
             EXPECT_EQ(line.unitPrice, 10);
         }},
        {"defaults", R"({"results":[{"amount":null,"currency":{"symbol":null}},{"status":"cancelled"},{}]})", false,
         [](const InvoiceListResponse &page) {
             // A null symbol and a missing currency both end up as the rupee sign. A status the
             // reader does not know and a missing one both become unknown.
             EXPECT_EQ(page.results.at(0).currency.symbol, QStringLiteral("₹"));
             EXPECT_EQ(page.results.at(0).amount, 0);
             EXPECT_EQ(page.results.at(1).status, InvoiceStatus::unknown);
             EXPECT_EQ(page.results.at(2).currency.symbol, QStringLiteral("₹"));
             EXPECT_EQ(page.results.at(2).status, InvoiceStatus::unknown);
             EXPECT_FALSE(page.results.at(2).createdBy.has_value());
         }},
        {"status and amount as text", R"({"results":[{"status":"PAID","amount":"1200.50","due_date":"2026-03-05"}]})", false,
         [](const InvoiceListResponse &page) {
             EXPECT_EQ(page.results.at(0).status, InvoiceStatus::paid);
             EXPECT_DOUBLE_EQ(page.results.at(0).amount, 1200.5);
             EXPECT_EQ(page.results.at(0).dueDate, QDate(2026, 3, 5));
         }},
        {"a date-time with an offset is a UTC day", R"({"results":[{"due_date":"2026-03-05T23:30:00-02:00","created_on":"soon"}]})", false,
         [](const InvoiceListResponse &page) {
             // 23:30 at -02:00 is 01:30 UTC on the next day, hence 6 March. A text that is no date
             // leaves the field empty without failing the row.
             EXPECT_EQ(page.results.at(0).dueDate, QDate(2026, 3, 6));
             EXPECT_FALSE(page.results.at(0).createdOn.has_value());
         }},
        {"client details as text", R"({"results":[{"invoice_id":"A"},{"client_details":"Asha"}]})", true, {}},
        {"results not a list", R"({"results":{"a":1}})", true, {}},
        {"not an object", R"([1,2])", true, {}},
        {"not JSON", "<html>", true, {}},
    };
    for (const ReaderCase &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fails) {
            // Turning the bytes into an object happens inside the check too, so a body that is no
            // JSON or no object must raise the same error type as a wrong field.
            EXPECT_THROW(InvoiceListResponse::fromJson(invoiceBodyObject(c.body)), InvoiceDecodeError);
            // Failing cases have no check function, and calling an empty std::function would
            // throw.
            continue;
        }
        c.check(InvoiceListResponse::fromJson(invoiceBodyObject(c.body)));
    }
}

TEST(InvoiceReaders, CatalogueCurrencySymbols)
{
    const auto products = ProductCatalogResponse::fromJson(invoiceBodyObject(
        R"({"results":[{"id":1,"name":"A","price":"5","currency":{"id":2}},{"id":2,"name":"B"}]})"));
    // A currency object that lacks a symbol leaves it empty; the rupee sign stands in when the
    // product has no currency object.
    EXPECT_EQ(products.results.at(0).currency.symbol, QString());
    EXPECT_EQ(products.results.at(1).currency.symbol, QStringLiteral("₹"));
    EXPECT_EQ(CurrencyModel::fromJson(QJsonObject{{QStringLiteral("code"), QStringLiteral("INR")},
                                                  {QStringLiteral("name"), QStringLiteral("Indian Rupee")},
                                                  {QStringLiteral("symbol"), QStringLiteral("₹")}})
                  .displayLabel(),
              QStringLiteral("INR — Indian Rupee (₹)"));
}

TEST(InvoiceFormat, TwoDecimalFigures)
{
    // Rounding goes by the exact value of the double, and an exact tie goes upwards: 0.125 gives
    // 0.13 and -0.125 gives -0.12. 1.005 is stored slightly below that figure and gives 1.00.
    // Multiplying by 100 first would break 0.995, because the product rounds to 99.5 and would end
    // as 1.00.
    const QList<std::pair<double, const char *>> cases = {
        {1234.5, "1234.50"}, {0.125, "0.13"}, {-0.125, "-0.12"}, {2.675, "2.67"}, {212.4, "212.40"},
        {-3, "-3.00"},       {0.004, "0.00"}, {999.995, "1000.00"}, {1.005, "1.00"}, {1e6, "1000000.00"}, {0.995, "0.99"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(invoice_format::fixed2(value), QString::fromLatin1(text)) << value;
    // The sign stands between the symbol and the digits.
    EXPECT_EQ(invoice_format::money(QStringLiteral("$"), -12), QStringLiteral("$-12.00"));
    // Unlike money, a quantity shows decimals only when it has them.
    EXPECT_EQ(invoice_format::quantity(2.0), QStringLiteral("2"));
    EXPECT_EQ(invoice_format::quantity(2.5), QStringLiteral("2.5"));
}

TEST(InvoiceAddresses, QueriesInOrderWithEncodedValues)
{
    EnvSettings::setBaseUrl(QStringLiteral("http://x"));
    // The fields are status, first due date and last due date, in this order; one without a value
    // is left out of the address.
    InvoiceService::Filter upcoming{QStringLiteral("Pending"), QStringLiteral("2026-12-15"), std::nullopt};
    // The whole text is compared, so the order of the parameters is fixed as well as their values.
    EXPECT_EQ(InvoiceService::invoicesUrl(upcoming, QStringLiteral("a&b="), 1),
              QStringLiteral("http://x/invoices/?ordering=-created_on&all=false&page=1&page_size=20&status=Pending"
                             "&due_date_after=2026-12-15&search=a%26b%3D"));
    EXPECT_EQ(InvoiceService::invoicesUrl({}, QString(), 3),
              QStringLiteral("http://x/invoices/?ordering=-created_on&all=false&page=3&page_size=20"));
    // A bare plus may be read as a space in a query and a bare # would start the fragment, so both
    // have to be encoded.
    EXPECT_EQ(InvoiceService::invoicesUrl({}, QStringLiteral("+#"), 1).section(u'&', -1), QStringLiteral("search=%2B%23"));
    // Without a filter there is not even a question mark.
    EXPECT_EQ(InvoiceService::statsUrl({}), QStringLiteral("http://x/invoices/stats/"));
    EXPECT_EQ(InvoiceService::statsUrl({std::nullopt, std::nullopt, QStringLiteral("2026-12-14")}),
              QStringLiteral("http://x/invoices/stats/?due_date_before=2026-12-14"));
}

// The local zone for one test, through the C library's TZ.
class LocalZone
{
public:
    // The old value is saved before the body overwrites it. A second member is needed because
    // qgetenv returns an empty array both for an unset and for an empty variable.
    explicit LocalZone(const char *zone) : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps the zone it has read, so it is told to read TZ again after each
        // change.
        tzset();
    }
    // Puts the variable back as it was, removing it if it was not set before, so that later tests
    // in the same process run in their own zone.
    ~LocalZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};

TEST(InvoiceTabs, FiltersFollowTheLocalCalendarDay)
{
    // Lives until the end of the test, so every case below is computed in Berlin time.
    LocalZone zone("Europe/Berlin");
    const QTimeZone berlin("Europe/Berlin");
    struct Case {
        QDateTime now;
        int tab;
        std::optional<QString> status, after, before;
    };
    // Upcoming starts with today and Overdue ends with yesterday, so an invoice due today is in
    // the first and not in the second. The New Year case tells the local day from the UTC day:
    // 00:10 in Berlin is 23:10 UTC on 31 December, and going back from there would give 30
    // December.
    const QList<Case> cases = {
        {QDateTime(QDate(2026, 12, 5), QTime(9, 0), berlin), 0, {}, {}, {}},
        {QDateTime(QDate(2026, 12, 5), QTime(9, 0), berlin), 1, QStringLiteral("Pending"), QStringLiteral("2026-12-05"), {}},
        {QDateTime(QDate(2026, 12, 5), QTime(9, 0), berlin), 2, {}, {}, QStringLiteral("2026-12-04")},
        {QDateTime(QDate(2026, 12, 5), QTime(9, 0), berlin), 3, QStringLiteral("Paid"), {}, {}},
        // The day before is 23 hours long: 24 hours back lies two days back.
        {QDateTime(QDate(2026, 3, 30), QTime(0, 30), berlin), 2, {}, {}, QStringLiteral("2026-03-29")},
        {QDateTime(QDate(2027, 1, 1), QTime(0, 10), berlin), 2, {}, {}, QStringLiteral("2026-12-31")},
    };
    TestClock clock;
    for (const Case &c : cases) {
        // The filter is computed from the clock at the time of the call, so the time has to be set
        // first.
        clock.setCurrentDateTime(c.now);
        const InvoiceService::Filter filter = InvoiceController::_tabParams(c.tab);
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString() + " tab " + std::to_string(c.tab));
        EXPECT_EQ(filter.status, c.status);
        EXPECT_EQ(filter.dueDateAfter, c.after);
        EXPECT_EQ(filter.dueDateBefore, c.before);
    }
}

class InvoiceControllerTest : public InvoicesTest
{
};

TEST_F(InvoiceControllerTest, FirstPageAndFiguresOfTheShownTab)
{
    backend.answer("GET", QStringLiteral("/invoices/"),
                   loopback::Answer::json(invoicePage({invoiceRow(QStringLiteral("INV-1")), invoiceRow(QStringLiteral("INV-2"))}, 30)));
    backend.answer("GET", QStringLiteral("/invoices/stats/"), loopback::Answer::json(invoiceStats(1234.5, QStringLiteral("$"))));
    InvoiceController &c = controller();
    // The rows are part of the wait because lowered flags alone do not show that a load has taken
    // place.
    ASSERT_TRUE(waitUntil([&] { return !c.tabLoading[0].value() && !c.isStatsLoading.value() && c.tabInvoices[0].size() == 2; }));
    EXPECT_EQ(c.tabTotal[0].value(), 30);
    // Two of 30 rows are loaded.
    EXPECT_TRUE(c.hasMoreFor(0));
    ASSERT_TRUE(c.stats.value().has_value());
    EXPECT_EQ(c.stats.value()->currencySymbol, QStringLiteral("$"));
    EXPECT_EQ(queriesTo(QStringLiteral("/invoices/stats/")), QStringList{QString()});

    c.searchController.set(QStringLiteral("asha"));
    c.onSearchChanged(QStringLiteral("  a&b= "));
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", QStringLiteral("/invoices/")) == 2 && !c.tabLoading[0].value(); }));
    // The blanks around the typed text are cut off before it is encoded.
    EXPECT_TRUE(queriesTo(QStringLiteral("/invoices/")).last().endsWith(QStringLiteral("&search=a%26b%3D")));
    EXPECT_EQ(backend.countOf("GET", QStringLiteral("/invoices/stats/")), 1); // a search reloads the list only

    c.onTabChanged(InvoiceController::Upcoming);
    // Changing the tab empties the search box, and the list request below accordingly carries no
    // search.
    EXPECT_EQ(c.searchController.value(), QString());
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", QStringLiteral("/invoices/stats/")) == 2 && !c.tabLoading[1].value(); }));
    // The list and the figures take the same filter, so the numbers shown belong to the rows below
    // them.
    EXPECT_EQ(queriesTo(QStringLiteral("/invoices/")).last(),
              QStringLiteral("ordering=-created_on&all=false&page=1&page_size=20&status=Pending&due_date_after=2026-12-15"));
    EXPECT_EQ(queriesTo(QStringLiteral("/invoices/stats/")).last(), QStringLiteral("status=Pending&due_date_after=2026-12-15"));
}

TEST_F(InvoiceControllerTest, AnErrorAnswerLeavesTheTabItsFailureAndNoFiguresOfAnother)
{
    backend.answer("GET", QStringLiteral("/invoices/"), loopback::Answer::json(invoicePage({invoiceRow(QStringLiteral("INV-1"))}, 5)));
    backend.answer("GET", QStringLiteral("/invoices/stats/"), loopback::Answer::json(invoiceStats(1234.5, QStringLiteral("$"))));
    InvoiceController &c = controller();
    ASSERT_TRUE(waitUntil([&] { return c.tabInvoices[0].size() == 1 && !c.isStatsLoading.value(); }));
    // Kept to show further down that there were figures to lose; without it the cleared state
    // would prove little.
    const double outstanding = c.stats.value()->totalOutstanding;

    backend.answer("GET", QStringLiteral("/invoices/"), loopback::Answer::detail(500, QStringLiteral("boom")));
    backend.answer("GET", QStringLiteral("/invoices/stats/"), loopback::Answer::detail(500, QStringLiteral("boom")));
    c.onTabChanged(InvoiceController::Paid);
    ASSERT_TRUE(waitUntil([&] { return !c.tabLoading[3].value() && !c.isStatsLoading.value(); }));
    EXPECT_TRUE(c.tabInvoices[3].isEmpty());
    EXPECT_EQ(c.tabTotal[3].value(), 0);
    // Failures are held per tab: Paid has one while the All tab stays without.
    EXPECT_TRUE(c.tabFailure[3]().has_value());
    EXPECT_FALSE(c.tabFailure[0]().has_value());
    // The All tab's figures are not the Paid tab's.
    EXPECT_FALSE(c.stats.value().has_value());
    EXPECT_TRUE(c.statsFailure().has_value());
    EXPECT_GT(outstanding, 0);
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Failed to load invoices. Please try again.")));
    EXPECT_EQ(c.tabInvoices[0].size(), 1); // other tabs keep what they held
}

TEST_F(InvoiceControllerTest, OverduePagingEndsWithPaidRowsFilteredOut)
{
    // Three rows match on the server; the paid one is never shown.
    backend.handle("GET", QStringLiteral("/invoices/"), [](const loopback::RecordedRequest &request) {
        // The server's total of 3 includes the paid row. Page 1 brings A and B but only A is kept,
        // and page 2 brings C.
        const int page = request.query.queryItemValue(QStringLiteral("page")).toInt();
        if (page == 1)
            return loopback::Answer::json(invoicePage({invoiceRow(QStringLiteral("A"), QStringLiteral("Overdue")),
                                                       invoiceRow(QStringLiteral("B"), QStringLiteral("Paid"))}, 3));
        if (page == 2)
            return loopback::Answer::json(invoicePage({invoiceRow(QStringLiteral("C"), QStringLiteral("Pending"))}, 3));
        return loopback::Answer::json(invoicePage({}, 3));
    });
    InvoiceController &c = controller();
    c.onTabChanged(InvoiceController::Overdue);
    ASSERT_TRUE(waitUntil([&] { return !c.tabLoading[2].value() && c.tabInvoices[2].size() == 1; }));
    EXPECT_TRUE(c.hasMoreFor(2));
    runTask(c.loadMore(2));
    EXPECT_EQ(c.tabInvoices[2].size(), 2);
    EXPECT_EQ(c.tabPage[2].value(), 2);
    // Only two rows are shown against a total of 3. Paging has to go by the rows received, 2 + 1 =
    // 3; counting the shown ones would leave the tab asking for more.
    EXPECT_FALSE(c.hasMoreFor(2));
    runTask(c.loadMore(2)); // nothing more is asked for
    const auto pages = queriesTo(QStringLiteral("/invoices/"));
    // The second load-more must return without asking for page 3.
    EXPECT_EQ(std::count_if(pages.begin(), pages.end(), [](const QString &q) { return q.contains(QStringLiteral("page=3")); }), 0);
}

TEST_F(InvoiceControllerTest, AnEmptyPageEndsTheTab)
{
    backend.handle("GET", QStringLiteral("/invoices/"), [](const loopback::RecordedRequest &request) {
        if (request.query.queryItemValue(QStringLiteral("page")) == QStringLiteral("1"))
            return loopback::Answer::json(invoicePage({invoiceRow(QStringLiteral("A"))}, 9));
        // The total still claims 9 rows, so the empty page itself has to end the paging; otherwise
        // the tab would go on asking with 1 of 9 rows.
        return loopback::Answer::json(invoicePage({}, 9));
    });
    InvoiceController &c = controller();
    ASSERT_TRUE(waitUntil([&] { return c.tabInvoices[0].size() == 1 && !c.tabLoading[0].value(); }));
    runTask(c.loadMore(0));
    EXPECT_EQ(c.tabPage[0].value(), 2);
    EXPECT_FALSE(c.hasMoreFor(0));
}

TEST_F(InvoiceControllerTest, ALateSearchAnswerNeverReplacesANewerOne)
{
    InvoiceController &c = controller();
    ASSERT_TRUE(waitUntil([&] { return !c.tabLoading[0].value(); }));
    backend.handle("GET", QStringLiteral("/invoices/"), [](const loopback::RecordedRequest &request) {
        const QString search = request.query.queryItemValue(QStringLiteral("search"));
        // Each answer names its row after the search it belongs to, so the row on show tells which
        // answer won.
        loopback::Answer answer = loopback::Answer::json(invoicePage({invoiceRow(search.isEmpty() ? QStringLiteral("all") : search)}, 1));
        if (search == QStringLiteral("a"))
            answer.delay = std::chrono::milliseconds(5000);
        return answer;
    });
    c.onSearchChanged(QStringLiteral("a"));
    c.onSearchChanged(QStringLiteral("ab"));
    // The tab stops loading with the answer for ab, although the one for a is still held back.
    ASSERT_TRUE(waitUntil([&] { return !c.tabLoading[0].value(); }));
    ASSERT_EQ(c.tabInvoices[0].size(), 1);
    EXPECT_EQ(c.tabInvoices[0].at(0).invoiceId, QStringLiteral("ab"));
    // The older answer arrives last and is dropped.
    ASSERT_TRUE(waitUntil([this] { return backend.countOf("GET", QStringLiteral("/invoices/")) == 3; }));
    clock.step(6000);
    // Three list answers and the one for the figures make four, so the late answer has gone out
    // before the final checks.
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() >= 4; }));
    TestClock::flush();
    EXPECT_EQ(c.tabInvoices[0].at(0).invoiceId, QStringLiteral("ab"));
    EXPECT_FALSE(c.tabLoading[0].value());
}

TEST_F(InvoiceControllerTest, ALoadMoreStartedBeforeAReloadIsDropped)
{
    backend.handle("GET", QStringLiteral("/invoices/"), [](const loopback::RecordedRequest &request) {
        const QString page = request.query.queryItemValue(QStringLiteral("page"));
        loopback::Answer answer = loopback::Answer::json(invoicePage({invoiceRow(QStringLiteral("p") + page)}, 40));
        if (page == QStringLiteral("2"))
            answer.delay = std::chrono::milliseconds(5000);
        return answer;
    });
    InvoiceController &c = controller();
    ASSERT_TRUE(waitUntil([&] { return c.tabInvoices[0].size() == 1 && !c.tabLoading[0].value(); }));
    // Starts the load of page 2, whose answer is held back for five seconds.
    auto more = c.loadMore(0);
    // The reload finishes first and makes the load-more out of date.
    runTask(c._fetchTabList(0));
    // Makes sure that page 2 was really asked for, or the test would pass without an answer to
    // drop.
    ASSERT_TRUE(waitUntil([this] { return queriesTo(QStringLiteral("/invoices/")).filter(QStringLiteral("page=2")).size() == 1; }));
    // The clock moves before the task is awaited, because its answer waits for that delay.
    clock.step(6000);
    runTask(std::move(more));
    // Had the late page been taken, the list would hold p1 and p2 and the page number would be 2.
    ASSERT_EQ(c.tabInvoices[0].size(), 1);
    EXPECT_EQ(c.tabInvoices[0].at(0).invoiceId, QStringLiteral("p1"));
    EXPECT_EQ(c.tabPage[0].value(), 1);
}

} // namespace
