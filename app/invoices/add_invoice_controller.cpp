/*
 * Holds the state of the invoice wizard and turns it into a create request. onInit sets the dates
 * and starts loading the proposed number, the currencies and the product catalogue; the pickers
 * then fill in the client, the currency and the line items. A line watches its own text fields and
 * reports edits through a callback that refreshes lineItems, so totals can be worked out again.
 * The two validate methods come before submitInvoice, which sends what createBody builds without
 * checking it. Coroutines hold a QPointer to the controller and look at it after an await before
 * touching members, because the wizard can close while a request runs.
 */
#include "app/invoices/add_invoice_controller.h"

#include "app/contacts/contact_data.h"
#include "app/deals/deal_model.h"
#include "app/deals/deals_controller.h"
#include "app/home/controller/home_controller.h"
#include "app/invoices/invoice_service.h"
#include "app/leads/lead.h"
#include "app/leads/leads_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/router/router.h"

#include <QPointer>
#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kWizardLog = u"invoices"_s;

double addInvoiceReal(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

double addInvoicePercent(const QString &text)
{
    return std::clamp(addInvoiceReal(text), 0.0, 100.0);
}

QString addInvoiceFullName(const QString &first, const QString &last)
{
    // The trim drops the joining space when either part is empty, so "Ana" with no last name gives
    // "Ana".
    return (first + u' ' + last).trimmed();
}

} // namespace

// ---- line -------------------------------------------------------------------------

InvoiceLineItemInput::InvoiceLineItemInput(std::function<void()> onChanged, ProductCatalogModel product_)
    : product(std::move(product_)), m_onChanged(std::move(onChanged))
{
    // The price is filled in before the watchers are attached, so creating a line doesn't report a
    // change to its owner.
    unitPriceController.set(invoice_format::fixed2(product.price));
    const auto notify = [this] {
        if (m_onChanged)
            m_onChanged();
    };
    m_listeners.append(descriptionController.watch(nullptr, notify));
    m_listeners.append(quantityController.watch(nullptr, notify));
    m_listeners.append(unitPriceController.watch(nullptr, notify));
    // Discount and tax go through clamp first, so the owner hears of the change after the field
    // holds its corrected text.
    m_listeners.append(discountController.watch(nullptr, [this] { _clampDiscountAndNotify(); }));
    m_listeners.append(taxController.watch(nullptr, [this] { _clampTaxAndNotify(); }));
}

InvoiceLineItemInput::~InvoiceLineItemInput()
{
    dispose();
}

// Stops the watchers, which capture this, and drops the owner's callback. It may run more than
// once: removal, onClose and both destructors can reach the same line, and a second run finds
// nothing left to cancel.
void InvoiceLineItemInput::dispose()
{
    for (platform::Subscription &listener : m_listeners)
        listener.cancel();
    m_listeners.clear();
    m_onChanged = {};
}

// Whole numbers only: " 3 " gives 3, while "2.5", "abc" and an empty field give 0, which makes the
// line total 0.
int InvoiceLineItemInput::quantity() const
{
    bool ok = false;
    const int value = quantityController.value().trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Rewrites a percentage outside 0 to 100 to the nearer limit: "150" becomes "100" and "-5" becomes
// "0". Empty or unreadable text is left as typed so the user can go on editing; the calculations
// count it as 0. The written limits pass both tests, so a watcher called again by the write
// corrects nothing further.
void InvoiceLineItemInput::clamp(platform::RxString &field)
{
    const QString text = field.value();
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!text.isEmpty() && ok) {
        if (value > 100)
            field.set(u"100"_s);
        else if (value < 0)
            field.set(u"0"_s);
    }
    if (m_onChanged)
        m_onChanged();
}

void InvoiceLineItemInput::_clampDiscountAndNotify()
{
    clamp(discountController);
}

void InvoiceLineItemInput::_clampTaxAndNotify()
{
    clamp(taxController);
}

// ---- controller -------------------------------------------------------------------

AddInvoiceController::AddInvoiceController() = default;

AddInvoiceController::AddInvoiceController(QVariantMap arguments) : m_arguments(std::move(arguments)) {}

// Lines are shared pointers and may outlive the controller in a widget, so they are silenced here
// as well as in onClose.
AddInvoiceController::~AddInvoiceController()
{
    for (const InvoiceLine &line : lineItems)
        line->dispose();
}

void AddInvoiceController::onInit()
{
    auto *router = platform::Router::instance();
    // Arguments given to the constructor win over the route's, even when that map is empty. With
    // neither, clientType stays empty and clientKind falls back to a contact.
    const QVariantMap arguments = m_arguments ? *m_arguments : router ? router->arguments() : QVariantMap();
    clientType = arguments.value(u"clientType"_s).toString();
    const QDate today = invoice_format::today();
    invoiceDate.set(today);
    dueDate.set(today.addDays(1));
    // The task is not awaited: a QCoro coroutine starts at the call and runs on after its Task
    // object is dropped.
    [[maybe_unused]] auto loading = _loadInitialData();
}

void AddInvoiceController::onClose()
{
    for (const InvoiceLine &line : lineItems)
        line->dispose();
}

// The match is exact and in lower case; any other value, the empty one included, counts as a
// contact.
QString AddInvoiceController::clientKind() const
{
    if (clientType == u"lead" || clientType == u"deal")
        return clientType;
    return u"contact"_s;
}

QString AddInvoiceController::fieldLabel() const
{
    const QString kind = clientKind();
    return kind == u"lead" ? u"Lead"_s : kind == u"deal" ? u"Deal"_s : u"Contact"_s;
}

QString AddInvoiceController::sheetTitle() const
{
    return u"Select "_s + fieldLabel();
}

QCoro::Task<void> AddInvoiceController::_loadInitialData()
{
    QPointer<AddInvoiceController> self(this);
    const InvoiceService service;
    // Both requests are started before the first await, so they run side by side and the
    // currencies don't wait for the number.
    auto number = loadInvoiceNumber();
    auto list = service.fetchCurrencies();
    co_await number;
    if (!self)
        co_return;
    try {
        const QList<CurrencyModel> loaded = co_await list;
        if (!self)
            co_return;
        currencies.assignAll(loaded);
        // INR is preselected when the list has it. Otherwise the selection is emptied, and
        // validateStep1 asks for a currency.
        std::optional<CurrencyModel> rupee;
        for (const CurrencyModel &currency : loaded) {
            if (currency.code == u"INR") {
                rupee = currency;
                break;
            }
        }
        selectedCurrency.set(rupee);
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        platform::log::debug(kWizardLog, u"AddInvoiceController._loadInitialData error: %1"_s.arg(QString::fromUtf8(error.what())));
    }
    // Reached after a currency failure too, so the catalogue still loads.
    co_await _loadProducts();
    // Says that the start-up loads have ended, not that they succeeded; a list that is still empty
    // is requested again by its picker page.
    if (self)
        initialDataLoaded.set(true);
}

QCoro::Task<void> AddInvoiceController::loadInvoiceNumber()
{
    QPointer<AddInvoiceController> self(this);
    // The ticket marks this call as the newest. An older call whose answer arrives late leaves
    // without touching the number, the failure or the loading flag, which then belong to the newer
    // call.
    const NewestLoad::Ticket load = m_invoiceNumberLoad.begin(invoiceNumberLoading);
    LoadResult<QString> proposed = co_await InvoiceService().fetchGeneratedInvoiceId();
    if (!self || !m_invoiceNumberLoad.isCurrent(load))
        co_return;
    if (!proposed.ok()) {
        // The number field says why under it; the user may type one.
        platform::log::debug(kWizardLog, u"AddInvoiceController.loadInvoiceNumber error: %1"_s.arg(proposed.failure()));
        invoiceNumberFailure.set(proposed.failure());
    } else {
        invoiceNumberFailure.set(std::nullopt);
        // A number the user typed meanwhile stays.
        if (invoiceNumberController.value().isEmpty())
            invoiceNumberController.set(proposed.take());
    }
    m_invoiceNumberLoad.finish(load, invoiceNumberLoading);
}

QCoro::Task<void> AddInvoiceController::_loadProducts()
{
    QPointer<AddInvoiceController> self(this);
    try {
        const QList<ProductCatalogModel> products = co_await InvoiceService().fetchProducts();
        if (self)
            catalogProducts.assignAll(products);
    } catch (const std::exception &error) {
        platform::log::debug(kWizardLog, u"AddInvoiceController._loadProducts error: %1"_s.arg(QString::fromUtf8(error.what())));
    }
}

// Contacts, leads and deals are paged by the controllers of their own sections. Unlike currencies
// and products, the wizard holds no list of them, so paging and search are passed straight on.
QCoro::Task<LoadResult<QList<ContactData>>> AddInvoiceController::fetchContacts(int page, QString search)
{
    co_return co_await platform::Locator::instance().find<HomeController>().fetchContactsForPicker(page, search);
}

QCoro::Task<LoadResult<QList<Lead>>> AddInvoiceController::fetchLeads(int page, QString search)
{
    co_return co_await platform::Locator::instance().find<LeadsController>().fetchLeadsForPicker(page, search);
}

QCoro::Task<LoadResult<QList<DealModel>>> AddInvoiceController::fetchDeals(int page, QString search)
{
    co_return co_await platform::Locator::instance().find<DealsController>().fetchDealsForPicker(page, search);
}

// The one place where the client changes. These are three separate writes, so a watcher of the id
// may run while the name and email are still the former client's.
void AddInvoiceController::selectEntity(std::optional<qint64> id, std::optional<QString> name, std::optional<QString> email)
{
    selectedClientId.set(id);
    selectedClientName.set(std::move(name));
    selectedClientEmail.set(std::move(email));
}

void AddInvoiceController::clearEntity()
{
    selectEntity(std::nullopt, std::nullopt, std::nullopt);
}

void AddInvoiceController::selectContact(const ContactData &contact)
{
    selectEntity(contact.id, addInvoiceFullName(contact.name, contact.lastName), contact.email);
}

void AddInvoiceController::selectLead(const Lead &lead)
{
    selectEntity(lead.id, addInvoiceFullName(lead.name, lead.lastName), lead.email);
}

// The id is the deal's own, not that of its lead or company. The company's email is used only when
// the deal carries no lead.
void AddInvoiceController::selectDeal(const DealModel &deal)
{
    std::optional<QString> email;
    if (deal.leadData)
        email = deal.leadData->email;
    else if (deal.companyData)
        email = deal.companyData->companyEmail;
    selectEntity(deal.id, deal.dealName, email);
}

void AddInvoiceController::selectCurrency(const CurrencyModel &currency)
{
    selectedCurrency.set(currency);
}

namespace {

// Filters first and then cuts out one page, so page numbers count matches. The needle arrives in
// lower case, and the matcher must lower its own text to compare.
template <class T, class Matches>
QList<T> addInvoicePage(const QList<T> &all, int page, const QString &search, Matches matches)
{
    QList<T> kept;
    if (search.isEmpty()) {
        kept = all;
    } else {
        const QString needle = search.toLower();
        for (const T &item : all) {
            if (matches(item, needle))
                kept.append(item);
        }
    }
    // Pages count from 1, and 0 or less is read as 1. With a page size of 10, page 3 would start
    // at offset 20; an offset past the last match gives an empty page.
    const qsizetype offset = qsizetype(qMax(page, 1) - 1) * AddInvoiceController::kPickerPageSize;
    if (offset >= kept.size())
        return {};
    return kept.mid(offset, AddInvoiceController::kPickerPageSize);
}

} // namespace

namespace {

// A picker's page of a list the wizard holds: `held` as it stands, loaded
// again by `load` while it is empty (its start-up load failed or brought
// nothing), so a failure shows as the picker's failure and never as no items.
template <class T, class Load, class PageOf>
QCoro::Task<LoadResult<QList<T>>> heldPickerPage(QPointer<AddInvoiceController> self, platform::RxList<T> *held,
                                                 Load load, PageOf pageOf)
{
    if (held->isEmpty()) {
        try {
            const QList<T> loaded = co_await load();
            // held points into the controller, so it must not be touched once the controller is
            // gone.
            if (!self)
                co_return LoadResult<QList<T>>::failed(QString());
            held->assignAll(loaded);
        } catch (const std::exception &error) {
            co_return LoadResult<QList<T>>::failed(QString::fromUtf8(error.what()));
        }
    }
    // pageOf runs after the list is filled, so the first page is cut from the fresh rows.
    co_return LoadResult<QList<T>>::loaded(pageOf());
}

} // namespace

QCoro::Task<LoadResult<QList<CurrencyModel>>> AddInvoiceController::currencyPage(int page, QString search)
{
    const auto load = [] { return InvoiceService().fetchCurrencies(); };
    const QPointer<AddInvoiceController> self(this);
    // The page is cut after a possible await, hence the copies of page and search and the second
    // look at self.
    const auto pageOf = [self, page, search] { return self ? self->fetchCurrenciesForPicker(page, search) : QList<CurrencyModel>(); };
    auto loading = heldPickerPage<CurrencyModel>(self, &currencies, load, pageOf);
    co_return co_await loading;
}

QCoro::Task<LoadResult<QList<ProductCatalogModel>>> AddInvoiceController::productPage(int page, QString search)
{
    const auto load = [] { return InvoiceService().fetchProducts(); };
    const QPointer<AddInvoiceController> self(this);
    const auto pageOf = [self, page, search] { return self ? self->fetchProductsForPicker(page, search) : QList<ProductCatalogModel>(); };
    auto loading = heldPickerPage<ProductCatalogModel>(self, &catalogProducts, load, pageOf);
    co_return co_await loading;
}

QList<CurrencyModel> AddInvoiceController::fetchCurrenciesForPicker(int page, const QString &search) const
{
    return addInvoicePage(currencies.values(), page, search, [](const CurrencyModel &c, const QString &needle) {
        return c.name.toLower().contains(needle) || c.code.toLower().contains(needle);
    });
}

QList<ProductCatalogModel> AddInvoiceController::fetchProductsForPicker(int page, const QString &search) const
{
    return addInvoicePage(catalogProducts.values(), page, search, [](const ProductCatalogModel &p, const QString &needle) {
        return p.name.toLower().contains(needle);
    });
}

// Editing a field changes the line but not the list that holds it, so the callback refreshes
// lineItems to wake its watchers. It holds a QPointer because the line may outlive the controller.
InvoiceLine AddInvoiceController::makeLine(const ProductCatalogModel &product)
{
    QPointer<AddInvoiceController> self(this);
    return std::make_shared<InvoiceLineItemInput>([self] {
        if (self)
            self->lineItems.refresh();
    }, product);
}

void AddInvoiceController::updateSelectedProducts(const QList<ProductCatalogModel> &products)
{
    QSet<int> confirmed;
    for (const ProductCatalogModel &product : products)
        confirmed.insert(product.id);
    QList<InvoiceLine> kept;
    for (const InvoiceLine &line : lineItems) {
        if (confirmed.contains(line->product.id))
            kept.append(line);
        else
            line->dispose();
    }
    QSet<int> present;
    for (const InvoiceLine &line : kept)
        present.insert(line->product.id);
    for (const ProductCatalogModel &product : products) {
        if (present.contains(product.id))
            continue;
        // Recorded at once, so a product listed twice in the choice gets one new line.
        present.insert(product.id);
        kept.append(makeLine(product));
    }
    lineItems.assignAll(kept);
}

// Taken by value on purpose: a reference into lineItems could be moved or destroyed while removeIf
// runs. Lines are compared by pointer, not by product.
void AddInvoiceController::removeLineItem(InvoiceLine line)
{
    line->dispose();
    lineItems.removeIf([&line](const InvoiceLine &entry) { return entry == line; });
}

void AddInvoiceController::setInvoiceDate(const QDate &date)
{
    invoiceDate.set(date);
    // A due date equal to the invoice date is kept. Moving the invoice date from the 8th to the
    // 12th with the due date on the 10th makes it due on the 13th.
    if (dueDate.value() < date)
        dueDate.set(date.addDays(1));
}

// The discount comes off first and the tax is charged on what remains. Quantity 2 at 100 with 10%
// discount and 18% tax gives 200, then 180, then 212.40.
double AddInvoiceController::getLineTotal(const InvoiceLineItemInput &line)
{
    const double q = line.quantity();
    const double p = addInvoiceReal(line.unitPriceController.value());
    const double d = addInvoicePercent(line.discountController.value());
    const double t = addInvoicePercent(line.taxController.value());
    const double base = q * p;
    const double net = base - (d / 100) * base;
    return net + (t / 100) * net;
}

// Adds the lines unrounded; createBody formats the sum once, so it can differ slightly from a sum
// of rounded lines.
double AddInvoiceController::calculateTotalAmount() const
{
    double total = 0;
    for (const InvoiceLine &line : lineItems)
        total += getLineTotal(*line);
    return total;
}

// Reports the first problem found, in the order client, number, currency, so the user sees one
// toast at a time.
bool AddInvoiceController::validateStep1()
{
    QString problem;
    if (!selectedClientId.value())
        problem = u"Please select a "_s + fieldLabel() + u" to bill to"_s;
    else if (invoiceNumberController.value().trimmed().isEmpty())
        problem = u"Please enter an invoice number"_s;
    else if (!selectedCurrency.value())
        problem = u"Please select a currency"_s;
    if (problem.isEmpty())
        return true;
    customSnackBar(problem, ToastType::failed);
    return false;
}

bool AddInvoiceController::validateStep2()
{
    if (!lineItems.isEmpty())
        return true;
    customSnackBar(u"Please add at least one product to the invoice"_s, ToastType::failed);
    return false;
}

// Expects both validate steps to have passed: a missing client or currency doesn't stop it but
// goes out as id 0.
platform::OrderedJsonObject AddInvoiceController::createBody() const
{
    QString type = clientType.toLower();
    // The emptiness test guards type[0], which must not be indexed in an empty string. "lead" is
    // sent as "Lead".
    if (!type.isEmpty())
        type[0] = type[0].toUpper();
    const QString notes = notesController.value().trimmed();
    platform::OrderedJsonArray products;
    for (const InvoiceLine &line : lineItems) {
        // The quantity sent is the one the totals were computed with.
        platform::OrderedJsonObject entry;
        entry.insert(u"product", line->product.id);
        entry.insert(u"quantity", line->quantity());
        // Percentages pass through the same helpers as getLineTotal, so the figures sent agree
        // with the amount computed from them.
        entry.insert(u"tax", invoice_format::fixed2(addInvoicePercent(line->taxController.value())));
        entry.insert(u"discount", invoice_format::fixed2(addInvoicePercent(line->discountController.value())));
        entry.insert(u"unit_price", invoice_format::fixed2(addInvoiceReal(line->unitPriceController.value())));
        products.append(entry);
    }
    platform::OrderedJsonObject body;
    body.insert(u"amount", invoice_format::fixed2(calculateTotalAmount()));
    body.insert(u"client_id", selectedClientId.value().value_or(0));
    body.insert(u"client_type", type);
    body.insert(u"due_date", _apiFormatDate(dueDate.value()));
    body.insert(u"status", u"Pending"_s);
    body.insert(u"description", notes.isEmpty() ? platform::OrderedJsonValue() : platform::OrderedJsonValue(notes));
    body.insert(u"invoice_id", invoiceNumberController.value());
    body.insert(u"invoice_date", _apiFormatDate(invoiceDate.value()));
    body.insert(u"currency_id", selectedCurrency.value() ? selectedCurrency.value()->id : 0);
    body.insert(u"invoice_products", products);
    return body;
}

// Gives the created invoice, or none after showing the failure in a toast, so the caller needs no
// message of its own. The body is built before the await, so later edits don't reach this request.
QCoro::Task<std::optional<InvoiceModel>> AddInvoiceController::submitInvoice()
{
    QPointer<AddInvoiceController> self(this);
    try {
        const platform::OrderedJsonObject body = createBody();
        InvoiceModel created = co_await InvoiceService().createInvoice(body);
        co_return created;
    } catch (const std::exception &error) {
        const QString text = u"Exception: "_s + QString::fromUtf8(error.what());
        platform::log::debug(kWizardLog, u"AddInvoiceController.submitInvoice error: "_s + text);
        customSnackBar(u"Failed to create invoice: "_s + text, ToastType::failed);
    }
    co_return std::nullopt;
}
