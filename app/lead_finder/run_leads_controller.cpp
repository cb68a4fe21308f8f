/*
 * Holds one run's leads and carries out the actions on them: loading, e-mail enrichment, sharing
 * the PDF and asking for the outreach sheet. onInit starts the first fetch, and a successful
 * enrich awaits another one to refresh the list. The controller can go away during a wait, so each
 * coroutine checks a QPointer to itself before it touches members again. A failed load sets
 * hasError, while the other requests report failure in a snack bar.
 */
#include "app/lead_finder/run_leads_controller.h"

#include "app/lead_finder/find_leads_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/share_plugin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSaveFile>

#include <algorithm>
#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

RunLeadsController::RunLeadsController(FindLeadsRunModel shown)
    : run(std::move(shown))
{
}

void RunLeadsController::onInit() { [[maybe_unused]] auto loading = fetch(); }

QString RunLeadsController::title() const
{
    // A run with id 12 and no profile name is titled "Run #12".
    return run.userIcpName.isEmpty() ? u"Run #%1"_s.arg(run.id) : run.userIcpName;
}

int RunLeadsController::leadsWithoutEmail() const
{
    return int(std::count_if(leads().cbegin(), leads().cend(),
                             [](const FindLeadsRunLeadModel &lead) { return lead.email.isEmpty(); }));
}

// A scheduled run with ten leads, three of them without an address, qualifies; an empty list never
// does, as its count is 0.
bool RunLeadsController::canEnrich() const { return run.trigger == u"scheduled"_s && leadsWithoutEmail() > 0; }

QCoro::Task<void> RunLeadsController::fetch()
{
    QPointer<RunLeadsController> self(this);
    // Fetches can overlap, for example the first load and the one after enrich; the ticket lets
    // only the newest answer fill the list.
    const NewestLoad::Ticket ticket = m_loads.begin(isLoading);
    hasError.set(false);
    const ApiResponse response = co_await service.getRunLeads(run.id);
    if (!self || isClosed())
        co_return;
    if (!m_loads.isCurrent(ticket)) {
        m_loads.finish(ticket, isLoading);
        co_return;
    }
    try {
        if (response.statusCode != 200)
            throw std::runtime_error("run leads refused");
        // The body is read before the list is assigned, so a refused or unreadable answer leaves
        // the earlier leads in place.
        leads.assignAll(readRunLeads(response.body));
    } catch (const std::exception &error) {
        platform::log::debug(u"find-leads"_s, u"run leads not loaded (%1): %2"_s
            .arg(QString::number(response.statusCode), QString::fromUtf8(error.what())));
        hasError.set(true);
    }
    m_loads.finish(ticket, isLoading);
}

QCoro::Task<void> RunLeadsController::enrich()
{
    if (isEnriching())
        co_return;
    QPointer<RunLeadsController> self(this);
    isEnriching.set(true);
    const ApiResponse response = co_await service.enrichRun(run.id);
    if (!self || isClosed())
        co_return;
    if (response.statusCode >= 200 && response.statusCode <= 202) {
        customSnackBar(u"Enrichment started"_s, ToastType::success);
        // Awaited so that isEnriching stays true, and further calls are ignored, until the reload
        // ends.
        co_await fetch();
        // fetch also returns normally when the controller vanished during it, hence the second
        // check.
        if (!self)
            co_return;
    } else {
        customSnackBar(u"Failed to start enrichment"_s, ToastType::failed);
    }
    isEnriching.set(false);
}

QCoro::Task<void> RunLeadsController::downloadPdf()
{
    if (isDownloading())
        co_return;
    QPointer<RunLeadsController> self(this);
    const NewestLoad::Ticket load = m_pdfLoad.begin(isDownloading);
    const ApiResponse response = co_await service.downloadRunPdf(run.id);
    if (!self || isClosed() || !m_pdfLoad.isCurrent(load))
        co_return;
    bool shared = false;
    try {
        // Only the PDF itself is kept: an error page never becomes the file.
        if (response.statusCode != 200)
            throw std::runtime_error("the PDF was refused");
        // Made on the first download and reused. QTemporaryDir deletes its contents when
        // destroyed, so the folder is a member and outlasts this call.
        if (!m_folder)
            m_folder = std::make_unique<QTemporaryDir>();
        if (!m_folder->isValid())
            throw std::runtime_error("no private folder for the PDF");
        const QString path = m_folder->filePath(u"run_%1_leads.pdf"_s.arg(run.id));
        // QSaveFile replaces the target only on commit, so a failed write leaves an earlier PDF of
        // this run intact.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(response.body) != response.body.size() || !file.commit())
            throw std::runtime_error("the PDF could not be written");
        m_pdfPath = path;
        platform::SharePlugin &share = platform::PluginRegistry::current().get<platform::SharePlugin>();
        QList<platform::SharedFile> files{platform::SharedFile{path, u"application/pdf"_s, {}}};
        QCoro::Task<platform::ShareStatus> sharing = share.shareFiles(std::move(files), QString(), QString());
        co_await std::move(sharing);
        // Reached unless something above threw; the share status itself is not read.
        shared = true;
    } catch (const std::exception &error) {
        platform::log::debug(u"find-leads"_s, u"run PDF not shared (%1): %2"_s
            .arg(QString::number(response.statusCode), QString::fromUtf8(error.what())));
    }
    if (!self)
        co_return;
    if (!shared)
        customSnackBar(u"Failed to download PDF"_s, ToastType::failed);
    m_pdfLoad.finish(load, isDownloading);
}

void RunLeadsController::showOutreachSheet()
{
    FindLeadsController &finder = FindLeadsController::findOrPut();
    // Settings that are not there count as no password, so the sheet is then requested without
    // one.
    const bool hasPassword = finder.settings() ? finder.settings()->hasOutreachPassword : false;
    emit outreachSheetRequested(run.id, hasPassword);
}
