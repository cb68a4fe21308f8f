// The creation wizard's controller: totals, clamping, the local pickers,
// the checks and the create body, against the loopback backend.

#include "tests/app/invoices/invoices_fixture.h"

#include "app/deals/deal_model.h"
#include "app/invoices/add_invoice_controller.h"
#include "app/invoices/invoice_service.h"

namespace {

// Ids run from 1 to count and the rupee is the third row, so a list shorter than three has none
// whatever the flag says. The other rows are named after their id: row 11 has the code C11 and the
// name "Coin 11", which the search checks count on.
QJsonArray currencyRows(int count, bool withRupee = true)
{
    QJsonArray rows;
    for (int i = 1; i <= count; ++i) {
        const bool rupee = withRupee && i == 3;
        rows.append(QJsonObject{{QStringLiteral("id"), i},
                                {QStringLiteral("code"), rupee ? QStringLiteral("INR") : QStringLiteral("C%1").arg(i)},
                                {QStringLiteral("name"), rupee ? QStringLiteral("Indian Rupee") : QStringLiteral("Coin %1").arg(i)},
                                {QStringLiteral("symbol"), rupee ? QStringLiteral("₹") : QStringLiteral("c")}});
    }
    return rows;
}

QJsonObject productRow(int id, const QString &name, double price)
{
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("price"), price}};
}

// Builds a catalogue entry directly, without asking the backend. Ids 3 and 4, which SetUp's
// product answer lacks, still become lines, so the selection does not have to come from the loaded
// catalogue.
ProductCatalogModel product(int id, double price = 100)
{
    ProductCatalogModel p;
    p.id = id;
    p.name = QStringLiteral("Product %1").arg(id);
    p.price = price;
    return p;
}

// Adds answers for the three reads of the wizard's first load (number, currencies, products) to
// the invoice fixture. A test that needs other data replaces an answer before it creates the
// controller, because the load begins with it.
class InvoiceWizardTest : public InvoicesTest
{
protected:
    void SetUp() override
    {
        // Must come first: the base brings up the backend and the data layer that the answers
        // below are meant for.
        InvoicesTest::SetUp();
        backend.answer("GET", QStringLiteral("/invoices/generate-invoice-id/"),
                       loopback::Answer::json(QJsonObject{{QStringLiteral("invoice_id"), QStringLiteral("INV-77")}}));
        // Four rows are enough to include the rupee, which gets id 3; the create body later
        // expects that id as its currency.
        backend.answer("GET", QStringLiteral("/currency/"), loopback::Answer::json(currencyRows(4)));
        backend.answer("GET", QStringLiteral("/products/"),
                       loopback::Answer::json(QJsonObject{{QStringLiteral("results"),
                                                           QJsonArray{productRow(1, QStringLiteral("Design"), 100),
                                                                      productRow(2, QStringLiteral("Hosting"), 12.5)}}}));
    }

    // Creates the wizard for one kind of client and returns once its first load is over. The
    // locator owns the controller, so the reference holds until TearDown resets the locator.
    // Answers set after this call reach later requests, not the first load.
    AddInvoiceController &start(const QString &clientType = QStringLiteral("contact"))
    {
        auto &c = platform::Locator::instance().findOrPut<AddInvoiceController>([clientType] {
            return std::make_unique<AddInvoiceController>(QVariantMap{{QStringLiteral("clientType"), clientType}});
        });
        // EXPECT rather than ASSERT, since a fatal googletest assertion cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(waitUntil([&c] { return c.initialDataLoaded.value(); }));
        return c;
    }
};

TEST_F(InvoiceWizardTest, StartsWithTheProposedNumberRupeesAndTheCatalogue)
{
    AddInvoiceController &c = start();
    EXPECT_EQ(c.invoiceNumberController.value(), QStringLiteral("INV-77"));
    ASSERT_TRUE(c.selectedCurrency.value().has_value());
    EXPECT_EQ(c.selectedCurrency.value()->code, QStringLiteral("INR"));
    EXPECT_EQ(c.catalogProducts.size(), 2);
    // The dates come from the fixture's clock, set to 15 December 2026: the invoice is dated that
    // day and falls due one day later.
    EXPECT_EQ(c.invoiceDate.value(), QDate(2026, 12, 15));
    EXPECT_EQ(c.dueDate.value(), QDate(2026, 12, 16));
}

// A proposed number that arrives after the user has typed one must not overwrite it. The same run
// covers a currency list without rupees, where nothing is preselected, and a wizard opened with no
// arguments.
TEST_F(InvoiceWizardTest, ATypedNumberIsKeptAndNoRupeeMeansNoCurrency)
{
    backend.answer("GET", QStringLiteral("/currency/"), loopback::Answer::json(currencyRows(2, false)));
    loopback::Answer late = loopback::Answer::json(QJsonObject{{QStringLiteral("invoice_id"), QStringLiteral("INV-77")}});
    // Holds the proposed number back on the manual clock, which leaves time to type one first.
    late.delay = std::chrono::milliseconds(3000);
    backend.answer("GET", QStringLiteral("/invoices/generate-invoice-id/"), late);
    // Does not go through start(), which would wait for a load that cannot end before the clock
    // moves.
    auto &c = platform::Locator::instance().findOrPut<AddInvoiceController>(
        [] { return std::make_unique<AddInvoiceController>(QVariantMap()); });
    c.invoiceNumberController.set(QStringLiteral("MY-1"));
    // The request has to be with the backend before the clock steps; otherwise its delay could
    // begin after the step and the load would stay open.
    ASSERT_TRUE(waitUntil([this] { return backend.countOf("GET", QStringLiteral("/invoices/generate-invoice-id/")) == 1; }));
    // Goes past the 3000 ms delay, so the proposed number does arrive and has its chance to
    // replace the typed one.
    clock.step(4000);
    ASSERT_TRUE(waitUntil([&c] { return c.initialDataLoaded.value(); }));
    EXPECT_EQ(c.invoiceNumberController.value(), QStringLiteral("MY-1"));
    EXPECT_FALSE(c.selectedCurrency.value().has_value());
    EXPECT_EQ(c.fieldLabel(), QStringLiteral("Contact")); // no argument behaves as a contact
}

// No proposed number is a failure with its reason, never an empty number:
// a refused answer and an answer without a number alike.
TEST_F(InvoiceWizardTest, ANumberThatCouldNotBeReadIsAFailure)
{
    // An empty reason stands for a failure whose wording is left open: the check then asks just
    // for some text.
    const struct {
        loopback::Answer answer;
        QString reason;
    } cases[] = {
        {loopback::Answer::detail(404, QStringLiteral("no numbers")), QStringLiteral("no numbers")},
        {loopback::Answer::json(QJsonObject{{QStringLiteral("invoice_id"), QJsonValue()}}), {}},
    };
    for (const auto &failure : cases) {
        // The lambda runs at once, so the answer is in place before the service asks for it. The
        // temporary service lives until the end of the full expression, which covers the whole of
        // runTask.
        const LoadResult<QString> number = [&] {
            backend.answer("GET", QStringLiteral("/invoices/generate-invoice-id/"), failure.answer);
            return runTask(InvoiceService().fetchGeneratedInvoiceId());
        }();
        // Stops the test here on an unexpected success, as the reason below is read from a failed
        // result.
        ASSERT_FALSE(number.ok());
        if (!failure.reason.isEmpty())
            EXPECT_EQ(number.failure(), failure.reason);
        else
            EXPECT_FALSE(number.failure().isEmpty());
    }
}

// Covers one line's total, the limits on its percentages and the sum over the lines. The same line
// is reused throughout, so each step starts from the texts the step before left in it.
TEST_F(InvoiceWizardTest, LineTotalsClampingAndTheSum)
{
    AddInvoiceController &c = start();
    c.updateSelectedProducts({product(1, 100)});
    InvoiceLineItemInput &line = *c.lineItems.at(0);
    EXPECT_EQ(line.unitPriceController.value(), QStringLiteral("100.00"));
    struct Case {
        const char *quantity, *price, *discount, *tax;
        double total;
    };
    // The discount comes off first and the tax is added to what remains: 2 × 100 = 200, less 10 %
    // is 180, plus 18 % is 212.4. In the last case a full discount leaves 0, and 50 % tax on 0 is
    // still 0. Empty percentages count as zero.
    const QList<Case> cases = {
        {"2", "100.00", "10", "18", 212.4},
        {"2", "100", "0.0", "0.0", 200},
        {"", "100", "0", "0", 0},       // an empty quantity counts as none
        {"3", "", "0", "0", 0},         // an empty price too
        {"1", "50", "", "", 50},
        {"1", "80", "100", "50", 0},
    };
    for (const Case &k : cases) {
        line.quantityController.set(QString::fromLatin1(k.quantity));
        line.unitPriceController.set(QString::fromLatin1(k.price));
        line.discountController.set(QString::fromLatin1(k.discount));
        line.taxController.set(QString::fromLatin1(k.tax));
        // Compared with a tolerance because the totals are floating-point; the message names the
        // quantity and price of the case that failed.
        EXPECT_NEAR(AddInvoiceController::getLineTotal(line), k.total, 1e-9) << k.quantity << " " << k.price;
    }
    line.quantityController.set(QStringLiteral("1"));
    line.unitPriceController.set(QStringLiteral("100"));
    line.discountController.set(QString());
    // The limit applies as the text is set: 150 reads back as 100, so the line comes to 100 plus
    // 100 % tax, which is 200.
    line.taxController.set(QStringLiteral("150"));
    EXPECT_EQ(line.taxController.value(), QStringLiteral("100"));
    EXPECT_NEAR(AddInvoiceController::getLineTotal(line), 200, 1e-9);
    // Half a percent over the limit is cut back as well, and the text becomes the plain "100".
    line.discountController.set(QStringLiteral("100.5"));
    EXPECT_EQ(line.discountController.value(), QStringLiteral("100"));

    // Product 1 keeps its edited line, now at 100 % discount and worth 0, and product 2 adds one
    // unit at 12.5. Had the first line been rebuilt from the product, the sum would be 112.5.
    c.updateSelectedProducts({product(1, 100), product(2, 12.5)});
    EXPECT_NEAR(c.calculateTotalAmount(), 0 + 12.5, 1e-9);
}

// A new selection is merged into the existing lines: those still selected keep their input and
// their place at the front, those no longer selected go, and new ones follow in the order they
// were picked.
TEST_F(InvoiceWizardTest, ThePickerKeepsEditedLinesAndAppendsNewOnesInOrder)
{
    AddInvoiceController &c = start();
    c.updateSelectedProducts({product(1), product(2)});
    c.lineItems.at(1)->quantityController.set(QStringLiteral("7"));
    // Keeps the handle itself, so the check below tells the same line from a new one with equal
    // contents.
    const InvoiceLine kept = c.lineItems.at(1);
    // Product 1 is dropped, product 2 stays although it is now second in the selection, and 4 and
    // 3 are appended. The lines end up as 2, 4, 3.
    c.updateSelectedProducts({product(4), product(2), product(3)});
    ASSERT_EQ(c.lineItems.size(), 3);
    EXPECT_EQ(c.lineItems.at(0), kept);
    EXPECT_EQ(c.lineItems.at(0)->quantityController.value(), QStringLiteral("7"));
    EXPECT_EQ(c.lineItems.at(1)->product.id, 4);
    EXPECT_EQ(c.lineItems.at(2)->product.id, 3);
    c.removeLineItem(c.lineItems.at(1));
    EXPECT_EQ(c.lineItems.size(), 2);
}

// Currencies and products are searched and cut into pages from the lists already loaded. 120
// currencies give pages of 50, 50 and 20, and a page past the end is empty rather than an error.
TEST_F(InvoiceWizardTest, LocalPickersPageByFifty)
{
    // Has to be replaced before start(), since the pickers read what the first load brought.
    backend.answer("GET", QStringLiteral("/currency/"), loopback::Answer::json(currencyRows(120)));
    AddInvoiceController &c = start();
    EXPECT_EQ(c.fetchCurrenciesForPicker(1, QString()).size(), 50);
    EXPECT_EQ(c.fetchCurrenciesForPicker(3, QString()).size(), 20);
    EXPECT_TRUE(c.fetchCurrenciesForPicker(4, QString()).isEmpty());
    // The search ignores case and looks at the name as well as the code: "RUPEE" finds "Indian
    // Rupee".
    EXPECT_EQ(c.fetchCurrenciesForPicker(1, QStringLiteral("RUPEE")).size(), 1);
    EXPECT_EQ(c.fetchCurrenciesForPicker(1, QStringLiteral("c11")).size(), 11); // C11, C110…C119
    EXPECT_EQ(c.fetchProductsForPicker(1, QStringLiteral("host")).size(), 1);
}

// Refused currencies and products are a failure of their pickers' pages
// (with the server's reason), never an empty list; the next page asked for
// loads them again. The proposed number still comes.
TEST_F(InvoiceWizardTest, RefusedCurrenciesAndProductsFailTheirPickersUntilTheyLoad)
{
    // The two refusals carry different texts, so a picker that reported the other one's reason
    // would be noticed.
    backend.answer("GET", QStringLiteral("/currency/"), loopback::Answer::detail(500, QStringLiteral("no currencies")));
    backend.answer("GET", QStringLiteral("/products/"), loopback::Answer::detail(503, QStringLiteral("no products")));
    // Returns even though two of the three reads were refused: the first load counts as done once
    // it has ended, not once it has succeeded.
    AddInvoiceController &c = start();
    EXPECT_EQ(c.invoiceNumberController(), QStringLiteral("INV-77"));
    EXPECT_TRUE(c.currencies.isEmpty());
    // The page call gives a LoadResult, which can carry the server's reason; the bare list of
    // fetchCurrenciesForPicker has no room for one.
    const LoadResult<QList<CurrencyModel>> currencies = runTask(c.currencyPage(1, QString()));
    ASSERT_FALSE(currencies.ok());
    EXPECT_EQ(currencies.failure(), QStringLiteral("no currencies"));
    const LoadResult<QList<ProductCatalogModel>> products = runTask(c.productPage(1, QString()));
    ASSERT_FALSE(products.ok());
    EXPECT_EQ(products.failure(), QStringLiteral("no products"));

    // The backend recovers while the controller stays the same, so the rows below can come only
    // from a new load and not from a new wizard.
    backend.answer("GET", QStringLiteral("/currency/"), loopback::Answer::json(currencyRows(4)));
    backend.answer("GET", QStringLiteral("/products/"),
                   loopback::Answer::json(QJsonObject{{QStringLiteral("results"), QJsonArray{productRow(1, QStringLiteral("Design"), 100)}}}));
    const LoadResult<QList<CurrencyModel>> again = runTask(c.currencyPage(1, QString()));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().size(), 4);
    const LoadResult<QList<ProductCatalogModel>> productsAgain = runTask(c.productPage(1, QString()));
    ASSERT_TRUE(productsAgain.ok());
    EXPECT_EQ(productsAgain.value().size(), 1);
}

// Each failed check shows one toast, for the first thing missing in the order client, number,
// currency. The test fills in one gap at a time to reach the next message.
TEST_F(InvoiceWizardTest, ChecksOfTheFirstTwoSteps)
{
    AddInvoiceController &c = start(QStringLiteral("lead"));
    EXPECT_FALSE(c.validateStep1());
    c.selectEntity(5, QStringLiteral("Ann"), QString());
    // Blanks alone do not count as a number, while the padded " X-1 " below passes.
    c.invoiceNumberController.set(QStringLiteral("   "));
    EXPECT_FALSE(c.validateStep1());
    c.invoiceNumberController.set(QStringLiteral(" X-1 "));
    // start() has preselected the rupee, so it is taken away again to reach the currency check.
    c.selectedCurrency.set(std::nullopt);
    EXPECT_FALSE(c.validateStep1());
    c.selectCurrency(c.currencies.at(0));
    EXPECT_TRUE(c.validateStep1());
    EXPECT_FALSE(c.validateStep2());
    // One text for each failed call, in call order. The step that passed adds none, and "Lead" in
    // the first text follows from the wizard's client type.
    EXPECT_EQ(toastTexts(), (QStringList{QStringLiteral("Please select a Lead to bill to"), QStringLiteral("Please enter an invoice number"),
                                         QStringLiteral("Please select a currency"),
                                         QStringLiteral("Please add at least one product to the invoice")}));
}

// Fixes what goes over the wire: the keys with their order, and which values travel as numbers, as
// strings or as null.
TEST_F(InvoiceWizardTest, TheCreateBodyKeepsItsKeysAndTypes)
{
    backend.answer("POST", QStringLiteral("/invoices/"),
                   loopback::Answer::json(invoiceRow(QStringLiteral(" X-1 ")), 201));
    AddInvoiceController &c = start(QStringLiteral("deal"));
    c.selectEntity(9, QStringLiteral("Big deal"), std::nullopt);
    c.invoiceNumberController.set(QStringLiteral(" X-1 "));
    c.notesController.set(QStringLiteral("   "));
    // The amount follows from these two lines: the first is 2 × 100 less 10 % plus 18 %, or
    // 212.40; the second is 1 × 10.50 without tax. Together they make 222.90.
    c.updateSelectedProducts({product(1, 100), product(2, 12.5)});
    InvoiceLineItemInput &first = *c.lineItems.at(0);
    first.quantityController.set(QStringLiteral("2"));
    first.discountController.set(QStringLiteral("10"));
    first.taxController.set(QStringLiteral("18"));
    // The price typed into the line takes the place of the catalogue's 12.5.
    c.lineItems.at(1)->unitPriceController.set(QStringLiteral("10.5"));
    c.lineItems.at(1)->taxController.set(QString());

    const std::optional<InvoiceModel> created = runTask(c.submitInvoice());
    ASSERT_TRUE(created.has_value());
    const auto posts = backend.requestsTo("POST", QStringLiteral("/invoices/"));
    ASSERT_EQ(posts.size(), 1);
    // The order is read from the raw body because QJsonObject sorts its keys and would hide the
    // order they were sent in.
    EXPECT_EQ(keysInOrder(posts[0].body),
              (QStringList{"amount", "client_id", "client_type", "due_date", "status", "description", "invoice_id",
                           "invoice_date", "currency_id", "invoice_products"}));
    const QJsonObject body = posts[0].jsonObject();
    // QJsonValue compares the type too: the amount has to be a string with two decimals, and the
    // client id below a number.
    EXPECT_EQ(body.value("amount"), QJsonValue(QStringLiteral("222.90")));
    EXPECT_EQ(body.value("client_id"), QJsonValue(9));
    EXPECT_EQ(body.value("client_type"), QJsonValue(QStringLiteral("Deal")));
    EXPECT_EQ(body.value("due_date"), QJsonValue(QStringLiteral("2026-12-16")));
    EXPECT_EQ(body.value("status"), QJsonValue(QStringLiteral("Pending")));
    // Blank notes are sent as null. A missing key would read as undefined, for which isNull() is
    // false, so this also proves that the key is there.
    EXPECT_TRUE(body.value("description").isNull());
    // The number goes out exactly as typed, spaces included.
    EXPECT_EQ(body.value("invoice_id"), QJsonValue(QStringLiteral(" X-1 ")));
    EXPECT_EQ(body.value("invoice_date"), QJsonValue(QStringLiteral("2026-12-15")));
    EXPECT_EQ(body.value("currency_id"), QJsonValue(3));
    const QJsonArray lines = body.value("invoice_products").toArray();
    ASSERT_EQ(lines.size(), 2);
    const QByteArray firstLine = QJsonDocument(lines.at(0).toObject()).toJson(QJsonDocument::Compact);
    // Quantities are numbers and the money and percentage fields are two-decimal strings. This
    // comparison ignores key order, which is why the raw text is searched below.
    EXPECT_EQ(lines.at(0).toObject(), (QJsonObject{{"product", 1}, {"quantity", 2}, {"tax", "18.00"}, {"discount", "10.00"}, {"unit_price", "100.00"}}));
    EXPECT_EQ(lines.at(1).toObject(), (QJsonObject{{"product", 2}, {"quantity", 1}, {"tax", "0.00"}, {"discount", "0.00"}, {"unit_price", "10.50"}}));
    const QByteArray raw = posts[0].body;
    EXPECT_LT(raw.indexOf("\"product\":1"), raw.indexOf("\"quantity\":2"));
    EXPECT_LT(raw.indexOf("\"tax\":\"18.00\""), raw.indexOf("\"discount\":\"10.00\""));
    Q_UNUSED(firstLine);
}

// A refusal gives no invoice and leaves the lines and the client in place, so the user can try
// again without typing everything anew.
TEST_F(InvoiceWizardTest, ARefusedCreateSaysWhyAndKeepsTheInput)
{
    backend.answer("POST", QStringLiteral("/invoices/"), loopback::Answer::detail(400, QStringLiteral("bad")));
    AddInvoiceController &c = start();
    c.selectEntity(1, QStringLiteral("Ann"), QStringLiteral("ann@example.com"));
    c.updateSelectedProducts({product(1)});
    EXPECT_FALSE(runTask(c.submitInvoice()).has_value());
    // The toast carries the status code and not the server's own "bad". Comparing the whole list
    // also shows that no second toast came up.
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Failed to create invoice: Exception: Failed to submit invoice: 400")});
    EXPECT_EQ(c.lineItems.size(), 1);
    EXPECT_EQ(c.selectedClientId.value(), 1);
}

// The e-mail is looked for in the deal's lead first and then in its company. The same deal is
// picked three times, with one more source filled in each time.
TEST_F(InvoiceWizardTest, WhatAPickedDealGivesAsItsEmail)
{
    AddInvoiceController &c = start(QStringLiteral("deal"));
    DealModel deal;
    deal.id = 4;
    deal.dealName = QStringLiteral("Renewal");
    c.selectDeal(deal);
    // With neither a company nor a lead there is no e-mail at all, which differs from the empty
    // one further down.
    EXPECT_FALSE(c.selectedClientEmail.value().has_value());
    deal.companyData = DealModel::CompanyData{};
    deal.companyData->companyEmail = QStringLiteral("co@example.com");
    c.selectDeal(deal);
    EXPECT_EQ(c.selectedClientEmail.value(), QStringLiteral("co@example.com"));
    deal.leadData = DealModel::LeadData{};
    c.selectDeal(deal); // the lead wins, even without an e-mail
    // An optional without a value would not equal QString(), so the e-mail is present but empty:
    // the lead's blank one has replaced the company's.
    EXPECT_EQ(c.selectedClientEmail.value(), QString());
    EXPECT_EQ(c.selectedClientName.value(), QStringLiteral("Renewal"));
}

// The due date may equal the invoice date but not come before it; it moves only when the new
// invoice date passes it.
TEST_F(InvoiceWizardTest, ALaterInvoiceDateMovesTheDueDateToTheNextDay)
{
    AddInvoiceController &c = start();
    c.setInvoiceDate(QDate(2026, 12, 16)); // onto the due date: it stays
    EXPECT_EQ(c.dueDate.value(), QDate(2026, 12, 16));
    // The due date of 16 December 2026 would now lie before the invoice, so it becomes the day
    // after, 29 March 2027.
    c.setInvoiceDate(QDate(2027, 3, 28));
    EXPECT_EQ(c.dueDate.value(), QDate(2027, 3, 29));
}

} // namespace
