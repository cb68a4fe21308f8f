/*
 * Registers, for each of the two picker routes, a controller factory that takes the opener's
 * callback out of the route arguments and a page factory that builds the screen.
 */
#include "app/bulk_import/ui/pickers/import_pickers_feature.h"

#include "app/bulk_import/ui/pickers/add_contact_picker_screen.h"
#include "app/bulk_import/ui/pickers/add_from_leads_controller.h"
#include "app/bulk_import/ui/pickers/add_from_leads_screen.h"
#include "app/bulk_import/ui/pickers/picker_parts.h"
#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"

using namespace Qt::StringLiterals;

void registerImportPickers()
{
    DependencyCatalog::provide<AddFromLeadsController>([](const QVariantMap &args) {
        return std::make_unique<AddFromLeadsController>(person_import::callbackFrom(args));
    });
    DependencyCatalog::provide<AddContactListController>([](const QVariantMap &args) {
        return std::make_unique<AddContactListController>(person_import::callbackFrom(args));
    });
    // The pages ignore their arguments: the callback reaches them through the controller, so the
    // factories above have to be registered as well.
    AppPages::registerPage(u"/add-from-leads"_s, [](const QVariantMap &) { return new AddFromLeadsScreen; });
    AppPages::registerPage(u"/add-contact-list"_s, [](const QVariantMap &) { return new import_pickers::AddContactScreen; });
}
