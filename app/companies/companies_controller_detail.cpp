// CompaniesController: the open company, its activity log, notes and
// linked contacts.

#include "app/companies/companies_controller.h"
#include "app/companies/company_list_steps.h"

#include "app/companies/company_service.h"
#include "app/core/api_path.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/value_extensions.h"

#include "platform/json/json_read.h"
#include "platform/log/logger.h"

#include <QJsonArray>
#include <QPointer>
#include <QUrl>

using namespace Qt::StringLiterals;

void CompaniesController::reloadShownCompany(qint64 id)
{
    // While a load runs, the id on its way decides; the held details count only when nothing is
    // loading. With company 9 on its way, a save of company 7 reloads nothing. The forced load is
    // started and not awaited, so the caller goes on at once.
    const bool shown = isLoadingDetails() ? m_loadingDetailId == id : companyDetails() && companyDetails()->id == id;
    if (shown)
        [[maybe_unused]] auto loading = fetchCompanyById(id, true);
}

QCoro::Task<void> CompaniesController::fetchCompanyById(qint64 id, bool force, bool isMaster)
{
    // The same company is on its way already; a forced reload (after a
    // save) replaces that load, so that its answer is the one shown.
    if (!force && isLoadingDetails() && m_loadingDetailId == id)
        co_return;
    if (!force && companyDetails() && companyDetails()->id == id)
        co_return;
    // Another company's details are emptied before the request goes out, so they never stand under
    // the new id. A reload of the same company keeps them on show until its answer arrives.
    if (companyDetails() && companyDetails()->id != id)
        companyDetails.set(std::nullopt);
    // The controller can be destroyed while the request runs. After each co_await this pointer has
    // to be checked before a member is touched.
    QPointer<CompaniesController> alive(this);
    const NewestLoad::Ticket load = m_detailLoad.begin(isLoadingDetails);
    m_loadingDetailId = id;
    const QString address = isMaster ? ApiPath::getMasterCompanyById(id) : ApiPath::updateCompany(id);
    const ApiResponse response = co_await m_api.getRequest(address, true);
    if (!alive)
        co_return;
    // A newer load was asked for meanwhile: its answer is the one shown.
    if (!m_detailLoad.isCurrent(load)) {
        // m_loadingDetailId is left alone here: it already holds the id of the newer load.
        m_detailLoad.finish(load, isLoadingDetails);
        co_return;
    }
    QString failure;
    if (response.statusCode == 200) {
        // A body that is no JSON object and a record that fromJson rejects by throwing end in the
        // same catch. Details held from before a reload then stay as they were.
        try {
            const auto object = platform::json::parseObject(response.body);
            if (!object)
                throw std::invalid_argument("the answer is no JSON object");
            companyDetails.set(CompanyDetailsModel::fromJson(StoredRecord::fromAnswer(*object)));
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
    } else {
        failure = response.isTransportError() ? response.transportError
                                              : u"Exception: Failed to load company details"_s;
    }
    if (!failure.isEmpty())
        errorMessage.set(u"Error loading company details: "_s + failure);
    // Three outcomes: none after success or a 404, the parse error for an unreadable 200, and the
    // reason taken from the response for the rest. A 404 therefore sets errorMessage above but
    // leaves this empty, while a 500 sets both.
    detailLoadFailure.set(failure.isEmpty() || response.statusCode == 404 ? std::nullopt
                          : response.statusCode == 200              ? std::optional<QString>(failure)
                                                                    : std::optional<QString>(responseFailureReason(response)));
    m_loadingDetailId.reset();
    m_detailLoad.finish(load, isLoadingDetails);
}

QCoro::Task<void> CompaniesController::fetchCompanyLogs(qint64 companyId, bool force)
{
    if (!force && isLoadingLogs() && m_loadingLogId == companyId)
        co_return;
    // Another company's entries never stand under this one.
    if (m_logCompanyId != companyId) {
        companyLogs.set(std::nullopt);
        companyLogsError.set(QString());
    }
    // Unlike m_loadingLogId, this id stays after the load ends. It says whose entries or error are
    // held, which the check above needs on the next call.
    m_logCompanyId = companyId;
    QPointer<CompaniesController> alive(this);
    const NewestLoad::Ticket load = m_logLoad.begin(isLoadingLogs);
    m_loadingLogId = companyId;
    // The temporary service lives until the end of the full expression, and so across the
    // co_await.
    const ApiResponse response = co_await CompanyService().getCompanyLogs(companyId);
    if (!alive)
        co_return;
    if (!m_logLoad.isCurrent(load)) {
        m_logLoad.finish(load, isLoadingLogs);
        co_return;
    }
    QString failure;
    if (response.statusCode == 200) {
        try {
            const auto object = platform::json::parseObject(response.body);
            if (!object)
                throw std::invalid_argument("the answer is no JSON object");
            companyLogs.set(CompanyLogsResponse::fromJson(*object));
        } catch (const std::exception &error) {
            // Entries already held for this company are kept; only the error text changes.
            platform::log::debug(u"CompaniesController: "_s, u"unreadable log: "_s + QString::fromUtf8(error.what()));
            failure = QString::fromUtf8(error.what());
        }
    } else {
        failure = companyRequestFailure(response, u"Failed to load company logs"_s);
    }
    // Set on every current answer, so a load that worked also wipes the error of an earlier one.
    companyLogsError.set(failure);
    m_loadingLogId.reset();
    m_logLoad.finish(load, isLoadingLogs);
}

QCoro::Task<bool> CompaniesController::addCustomCompanyLog(qint64 companyId, QString message)
{
    QPointer<CompaniesController> alive(this);
    const ApiResponse response = co_await CompanyService().addCustomLog(companyId, message);
    if (!alive)
        co_return false;
    if (response.statusCode == 200 || response.statusCode == 201) {
        // A log load of this company that started before the note would
        // miss it: this one replaces it.
        co_await fetchCompanyLogs(companyId, true);
        // True means that the note was stored. If only the reload of the log failed, that shows in
        // companyLogsError and not in this result.
        co_return true;
    }
    if (response.isTransportError()) {
        customSnackBar(response.transportError, ToastType::failed);
        co_return false;
    }
    // A refusal without a JSON object, or without a "detail" text, falls back to the general
    // message below.
    const auto body = platform::json::parseObject(response.body);
    const QString detail = body ? platform::json::string(*body, {u"detail"}) : QString();
    customSnackBar(detail.isEmpty() ? u"Failed to add custom log"_s : detail, ToastType::failed);
    co_return false;
}

QCoro::Task<bool> CompaniesController::allocateContactsToCompany(qint64 companyId, QList<qint64> ids)
{
    QPointer<CompaniesController> alive(this);
    QJsonArray contactIds;
    for (qint64 id : ids)
        contactIds.append(id);
    const QJsonObject body{{QStringLiteral("contact_id"), contactIds}};
    const QString address = ApiPath::backend(u"/companies/%1/allocate_contacts/"_s.arg(companyId));
    auto patching = m_api.patchAction(JsonBody(body), address);
    const ApiResponse response = co_await patching;
    if (!alive)
        co_return false;
    if (response.statusCode == 200 || response.statusCode == 201) {
        co_await fetchCompanyById(companyId);
        co_return true;
    }
    // A failure goes to errorMessage and not to a toast, so the caller or its page has to show it.
    errorMessage.set(companyRequestFailure(response, u"Failed to allocate contacts"_s));
    co_return false;
}

QString CompaniesController::extractDomain(const QString &url)
{
    if (url.isEmpty())
        return {};
    const QString withScheme = url.startsWith(u"http") ? url : u"https://"_s + url;
    const QUrl parsed(withScheme, QUrl::StrictMode);
    if (!parsed.isValid())
        return {};
    QString host = parsed.host();
    const qsizetype www = host.indexOf(u"www.");
    if (www >= 0)
        host.remove(www, 4);
    return host;
}

QString CompaniesController::getFaviconUrl(const QString &website)
{
    // The domain serves only as a test here; the address itself is passed on as it was given.
    if (extractDomain(website).isEmpty())
        return {};
    return WebsiteUtils::faviconUrl(website);
}
