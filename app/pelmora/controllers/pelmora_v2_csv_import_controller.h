#pragma once

// The CSV and XLSX contact import of the outreach workspace: the shared
// three-step import (upload, map columns, preview) sending its contacts
// through the workspace controller's import when one is registered, which
// posts them and reloads the workspace.

#include "app/bulk_import/outreach_csv_import_model.h"

class PelmoraV2Controller;

class PelmoraV2CsvImportController : public OutreachCsvImportModel
{
    Q_OBJECT
public:
    explicit PelmoraV2CsvImportController(const QVariantMap &args = {});
    ~PelmoraV2CsvImportController() override;

    bool canSend() const override;

protected:
    QCoro::Task<LoadResult<QJsonObject>> importContacts(QJsonArray contacts) override;

private:
    // The registered workspace controller, or none.
    static PelmoraV2Controller *pelmoraCtrl();
};
