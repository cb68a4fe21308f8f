#include "app/bulk_import/bulk_import_feature.h"

#include "app/bulk_import/ui/desktop/import_pages_desktop.h"
#include "app/bulk_import/ui/pickers/import_pickers_feature.h"
#include "app/home/shell/shell_pages.h"

void registerBulkImportFeature()
{
    ShellPages::registerPage(QStringLiteral("ImportContactLandingDesktop"),
                             [](const QVariantMap &) { return new ImportLandingDesktop(BulkImportEntity::contact); });
    ShellPages::registerPage(QStringLiteral("ImportLeadLandingDesktop"),
                             [](const QVariantMap &) { return new ImportLandingDesktop(BulkImportEntity::lead); });
    // Pushed by the companies page.
    ShellPages::registerPage(QStringLiteral("ImportCompanyLandingDesktop"),
                             [](const QVariantMap &) { return new ImportLandingDesktop(BulkImportEntity::company); });
    // The outreach pickers' routes.
    registerImportPickers();
}
