#include "app/pelmora/pelmora_feature.h"

#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/pelmora/controllers/pelmora_v2_activity_controller.h"
#include "app/pelmora/controllers/pelmora_v2_controller.h"
#include "app/pelmora/controllers/pelmora_v2_csv_import_controller.h"
#include "app/pelmora/ui/pelmora_v2_screen.h"
#include "app/pelmora/ui/setup/pelmora_setup_pages.h"

using namespace Qt::StringLiterals;

void registerPelmoraFeature()
{
    // PelmoraV2Binding registers these lazily for "/pelmorav2"; the import
    // page finds the CSV import controller by its shared type.
    DependencyCatalog::provide<PelmoraV2Controller>();
    DependencyCatalog::provide<PelmoraV2ActivityController>();
    DependencyCatalog::provideAs<OutreachCsvImportModel>(
        u"PelmoraV2CsvImportController"_s,
        [](const QVariantMap &args) { return std::make_unique<PelmoraV2CsvImportController>(args); });
    // Opened by name only; no page of the application links to it.
    AppPages::registerPage(u"/pelmorav2"_s, [](const QVariantMap &) { return new PelmoraV2Screen; });
    // The setup tabs and the lead e-mail page, into the workspace's hooks.
    registerPelmoraSetupPages();
}
