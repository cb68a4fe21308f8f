#include "app/invoices/invoices_feature.h"

#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/invoices/add_invoice_controller.h"
#include "app/invoices/add_invoice_screen.h"
#include "app/invoices/invoice_controller.h"
#include "app/invoices/invoice_detail_screen.h"
#include "app/invoices/invoices_screen.h"

using namespace Qt::StringLiterals;

void registerInvoicesFeature()
{
    DependencyCatalog::provide<InvoiceController>();
    DependencyCatalog::provide<AddInvoiceController>();
    AppPages::registerPage(u"/invoices"_s, [](const QVariantMap &) { return new InvoicesScreen; });
    AppPages::registerPage(u"/invoice-detail"_s, [](const QVariantMap &args) { return new InvoiceDetailScreen(args); });
    AppPages::registerPage(u"/add-invoice"_s, [](const QVariantMap &) { return new AddInvoiceScreen; });
}
