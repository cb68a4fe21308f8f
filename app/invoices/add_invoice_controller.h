#pragma once

// The state of the three-step invoice wizard: who is billed, the number, the
// currency, the dates, the notes and the product lines; the local pickers of
// currencies and products, the totals, the checks of the first two steps and
// the create request.

#include "app/core/paged_loads.h"
#include "app/core/load_result.h"
#include "app/core/section_load.h"
#include "app/invoices/invoice_models.h"

#include "platform/json/ordered_json.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

struct ContactData;
struct DealModel;
struct Lead;

// One product line being edited. Discount and tax keep themselves within
// 0 to 100; every change of a field calls `onChanged`.
class InvoiceLineItemInput
{
public:
    InvoiceLineItemInput(std::function<void()> onChanged, ProductCatalogModel product);
    ~InvoiceLineItemInput();
    InvoiceLineItemInput(const InvoiceLineItemInput &) = delete;
    InvoiceLineItemInput &operator=(const InvoiceLineItemInput &) = delete;

    const ProductCatalogModel product;
    platform::RxString descriptionController;
    platform::RxString quantityController{QStringLiteral("1")};
    platform::RxString unitPriceController;
    platform::RxString discountController{QStringLiteral("0.0")};
    platform::RxString taxController{QStringLiteral("0.0")};

    // The quantity as a whole number, 0 when the text is no whole number.
    int quantity() const;
    // Detaches the listeners; the line then stays silent.
    void dispose();

    void _clampDiscountAndNotify();
    void _clampTaxAndNotify();

private:
    void clamp(platform::RxString &field);

    std::function<void()> m_onChanged;
    QList<platform::Subscription> m_listeners;
};

using InvoiceLine = std::shared_ptr<InvoiceLineItemInput>;

class AddInvoiceController : public platform::Controller
{
    Q_OBJECT
public:
    static constexpr int kPickerPageSize = 50;

    // Without arguments the route's argument map is read at start.
    AddInvoiceController();
    explicit AddInvoiceController(QVariantMap arguments);
    ~AddInvoiceController() override;

    QString clientType;
    platform::RxString invoiceNumberController;
    platform::Rx<QDate> invoiceDate;
    platform::Rx<QDate> dueDate;
    platform::RxList<CurrencyModel> currencies;
    platform::Rx<std::optional<CurrencyModel>> selectedCurrency{std::nullopt};
    platform::RxList<ProductCatalogModel> catalogProducts;
    platform::RxList<InvoiceLine> lineItems;
    platform::RxString notesController;
    platform::Rx<std::optional<qint64>> selectedClientId{std::nullopt};
    platform::Rx<std::optional<QString>> selectedClientName{std::nullopt};
    platform::Rx<std::optional<QString>> selectedClientEmail{std::nullopt};
    // The start-up loads have ended (tests and the number field's hint).
    platform::RxBool initialDataLoaded{false};
    // Why the newest read of the proposed number failed; none once one
    // worked. The details step shows it with Retry where the number stands.
    LoadFailure invoiceNumberFailure;
    platform::RxBool invoiceNumberLoading{false};
    // Reads the proposed number (again); a number the user typed stays.
    QCoro::Task<void> loadInvoiceNumber();

    QString fieldLabel() const;
    QString sheetTitle() const;
    // "contact", "lead" or "deal": how the client picker behaves.
    QString clientKind() const;

    QCoro::Task<LoadResult<QList<ContactData>>> fetchContacts(int page, QString search);
    QCoro::Task<LoadResult<QList<Lead>>> fetchLeads(int page, QString search);
    QCoro::Task<LoadResult<QList<DealModel>>> fetchDeals(int page, QString search);

    void selectEntity(std::optional<qint64> id, std::optional<QString> name, std::optional<QString> email);
    void clearEntity();
    void selectCurrency(const CurrencyModel &currency);
    // The fields a picked record gives, by kind.
    void selectContact(const ContactData &contact);
    void selectLead(const Lead &lead);
    void selectDeal(const DealModel &deal);

    // A picker's page of the currencies (of the products): loaded again
    // while none are held, so a failed load shows as the picker's failure.
    QCoro::Task<LoadResult<QList<CurrencyModel>>> currencyPage(int page, QString search);
    QCoro::Task<LoadResult<QList<ProductCatalogModel>>> productPage(int page, QString search);
    QList<CurrencyModel> fetchCurrenciesForPicker(int page, const QString &search) const;
    QList<ProductCatalogModel> fetchProductsForPicker(int page, const QString &search) const;

    void updateSelectedProducts(const QList<ProductCatalogModel> &products);
    // By value: a caller may hand in a line held by `lineItems`, which this changes.
    void removeLineItem(InvoiceLine line);
    // A later invoice date moves the due date to the next calendar day.
    void setInvoiceDate(const QDate &date);

    static double getLineTotal(const InvoiceLineItemInput &line);
    double calculateTotalAmount() const;

    bool validateStep1();
    bool validateStep2();
    platform::OrderedJsonObject createBody() const;
    QCoro::Task<std::optional<InvoiceModel>> submitInvoice();

    static QString _apiFormatDate(const QDate &date) { return invoice_format::apiDate(date); }

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<void> _loadInitialData();
    QCoro::Task<void> _loadProducts();
    InvoiceLine makeLine(const ProductCatalogModel &product);

    std::optional<QVariantMap> m_arguments;
    NewestLoad m_invoiceNumberLoad;
};
