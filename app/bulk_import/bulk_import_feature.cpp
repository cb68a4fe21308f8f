/*
 * Makes the bulk import screens reachable by name. One function hands page factories to two
 * registries: ShellPages for the desktop landing pages and AppPages for the small-screen routes.
 * It also gives DependencyCatalog the providers for the import controllers. The pages themselves
 * are built later, when a factory is called.
 */
#include "app/bulk_import/bulk_import_feature.h"

#include "app/bulk_import/ui/desktop/import_pages_desktop.h"
#include "app/bulk_import/ui/pickers/import_pickers_feature.h"
#include "app/bulk_import/bulk_import_controller.h"
#include "app/bulk_import/outreach_csv_import_model.h"
#include "app/bulk_import/ui/mobile/import_csv_screen.h"
#include "app/bulk_import/ui/mobile/import_landing_screens.h"
#include "app/bulk_import/ui/mobile/import_wizard_screen.h"
#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/home/shell/shell_pages.h"

void registerBulkImportFeature()
{
    // The desktop landings share one widget class and differ only in the BulkImportEntity given to
    // it. The kind is fixed by the page name, so the arguments of these factories go unused.
    ShellPages::registerPage(QStringLiteral("ImportContactLandingDesktop"),
                             [](const QVariantMap &) { return new ImportLandingDesktop(BulkImportEntity::contact); });
    ShellPages::registerPage(QStringLiteral("ImportLeadLandingDesktop"),
                             [](const QVariantMap &) { return new ImportLandingDesktop(BulkImportEntity::lead); });
    // Pushed by the companies page.
    ShellPages::registerPage(QStringLiteral("ImportCompanyLandingDesktop"),
                             [](const QVariantMap &) { return new ImportLandingDesktop(BulkImportEntity::company); });
    // The outreach pickers' routes.
    registerImportPickers();

    // Small screens: the three import routes share ImportContactBinding.
    DependencyCatalog::provide<BulkImportController>();
    AppPages::registerPage(QStringLiteral("/bulk-import-contact"), [](const QVariantMap &) { return new BulkImportContactScreen; });
    AppPages::registerPage(QStringLiteral("/import-google-sheet"), [](const QVariantMap &) { return new ImportGoogleSheetScreen; });
    // Unlike the two routes above, this screen receives the route's arguments, so the caller's map
    // reaches its constructor.
    AppPages::registerPage(QStringLiteral("/import-contact-from-source"),
                           [](const QVariantMap &args) { return new ImportContactFromSourceScreen(args); });
    // The outreach feature replaces this provider with its own controller.
    if (!DependencyCatalog::contains(QStringLiteral("PelmoraV2CsvImportController")))
        DependencyCatalog::provideAs<OutreachCsvImportModel>(
            QStringLiteral("PelmoraV2CsvImportController"),
            [](const QVariantMap &args) { return std::make_unique<OutreachCsvImportModel>(args); });
    // The provider check above runs once, at registration, so a provider already present by then
    // is left in place.
    AppPages::registerPage(QStringLiteral("/import-csv"), [](const QVariantMap &args) { return new ImportCsvScreen(args); });
}
