/*
 * Connects the shared import to the workspace controller, which is looked up in the locator on
 * each use and not stored, so this object keeps no pointer to it.
 */
#include "app/pelmora/controllers/pelmora_v2_csv_import_controller.h"

#include "app/pelmora/controllers/pelmora_v2_controller.h"

#include "platform/locator/locator.h"

PelmoraV2CsvImportController::PelmoraV2CsvImportController(const QVariantMap &args)
    : OutreachCsvImportModel(args)
{
}

PelmoraV2CsvImportController::~PelmoraV2CsvImportController() = default;

PelmoraV2Controller *PelmoraV2CsvImportController::pelmoraCtrl()
{
    return platform::Locator::instance().tryFind<PelmoraV2Controller>();
}

bool PelmoraV2CsvImportController::canSend() const
{
    // Either one is enough: with a completion set, no workspace controller needs to be registered.
    return hasCompletion() || platform::Locator::instance().isRegistered<PelmoraV2Controller>();
}

QCoro::Task<LoadResult<QJsonObject>> PelmoraV2CsvImportController::importContacts(QJsonArray contacts)
{
    // Looked up again here, independently of canSend(); finding none is a failed result, not a
    // crash.
    PelmoraV2Controller *workspace = pelmoraCtrl();
    if (!workspace)
        co_return LoadResult<QJsonObject>::failed(QStringLiteral("Outreach is not available here"));
    co_return co_await workspace->importContacts(std::move(contacts));
}
