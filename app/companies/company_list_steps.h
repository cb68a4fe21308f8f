#pragma once

// Steps the company list controllers share: the selection mode, deleting
// the selected companies one request at a time, and the saved company lists
// offered by the add-to-list pickers.

#include "app/companies/company_model.h"
#include "app/core/api_service.h"
#include "app/core/paged_loads.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>

// Flips the selection mode; leaving it empties the selection.
void flipCompanySelectionMode(platform::RxBool &isSelectionMode, platform::RxList<qint64> &selected);

// The rows a company list's bulk delete works on.
struct CompanyRowsToDelete
{
    platform::RxList<CompanyData> &rows;
    platform::RxList<qint64> &selected;
    platform::RxInt &total;
    platform::RxBool &isDeleting;
    platform::RxBool &isSelectionMode;
    // Told "<n> deleted, <m> failed" when any delete was refused; none: not told.
    platform::RxString *summary = nullptr;
};

// Deletes the selected companies in order; each deleted one leaves the rows,
// the selection and the total, a refused one stays selected. Selection mode
// ends when nothing stays selected. Nothing is sent while a delete runs
// (which the outcome says) or nothing is selected (done, nothing to do).
QCoro::Task<ActionResult> deleteSelectedCompanyRows(QObject *owner, CompanyRowsToDelete rows);

// Why a refused company request failed: the transport's error, else the
// server's "detail", else `fallback`.
QString companyRequestFailure(const ApiResponse &response, const QString &fallback);

// POST {"record_ids": ids} to the saved list's "add_records".
QCoro::Task<ApiResponse> addRecordsToCompanyList(ApiService api, qint64 listId, QList<qint64> ids);

// One page of the saved company lists, as raw objects, or why it failed.
QCoro::Task<ObjectsPage> fetchCompanyListObjects(ApiService api, int page, QString search);

// "&search=" and the encoded text; empty for no text.
QString companySearchPart(const QString &search);
