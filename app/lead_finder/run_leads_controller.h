#pragma once

// The people of one past search run ("/find-leads/run"): loading them, the
// PDF of the run handed to the share sheet, e-mail enrichment of a scheduled
// run's people without an e-mail, and the outreach sheet for the run.

#include "app/lead_finder/find_leads_models.h"
#include "app/lead_finder/find_leads_service.h"

#include "app/core/paged_loads.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <memory>

class RunLeadsController : public platform::Controller
{
    Q_OBJECT
public:
    explicit RunLeadsController(FindLeadsRunModel run = {});

    FindLeadsService service;
    FindLeadsRunModel run;
    platform::RxList<FindLeadsRunLeadModel> leads;
    platform::RxBool isLoading{true};
    platform::RxBool hasError{false};
    platform::RxBool isEnriching{false};
    platform::RxBool isDownloading{false};

    // The run's title: its ICP's name, else "Run #<id>".
    QString title() const;
    int leadsWithoutEmail() const;
    // "Enrich" shows for a scheduled run with people lacking an e-mail.
    bool canEnrich() const;

    // Loads the run's people; a load asked while one runs (the reload after
    // an enrichment, a pull, "Retry") supersedes it.
    QCoro::Task<void> fetch();
    QCoro::Task<void> enrich();
    QCoro::Task<void> downloadPdf();
    // The file the last download wrote; empty before.
    QString pdfPath() const { return m_pdfPath; }
    void showOutreachSheet();

signals:
    void outreachSheetRequested(qint64 runId, bool hasOutreachPassword);

protected:
    void onInit() override;

private:
    NewestLoad m_loads;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_pdfPath;
    NewestLoad m_pdfLoad;
};
