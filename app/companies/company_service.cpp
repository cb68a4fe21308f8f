/*
 * Sends the company and saved-list requests through ApiService. The create, edit, delete and log
 * calls pass the ApiResponse on unread, so their callers must check transport error and status
 * themselves. fetchIndustry and fetchCompanyListById check the transport error first, then the
 * status, and read the body only after both pass.
 */
#include "app/companies/company_service.h"

#include "app/core/api_path.h"

#include "platform/json/json_read.h"
#include "platform/json/ordered_json.h"
#include "platform/log/logger.h"

#include <QJsonDocument>

#include <stdexcept>

using namespace Qt::StringLiterals;

QCoro::Task<QJsonValue> CompanyService::fetchIndustry() const
{
    const ApiResponse response = co_await m_api.getRequest(ApiPath::getIndustriesRecords(), true);
    // Checked before the status so that a failed connection is told in its own words, not as
    // "Failed to load industries".
    if (response.isTransportError())
        throw std::runtime_error(response.transportError.toStdString());
    if (response.statusCode != 200)
        throw std::runtime_error("Failed to load industries");
    const QJsonDocument document = QJsonDocument::fromJson(response.body);
    // An array passes through as it is. A body that is no JSON gives a null document, whose
    // object() is empty, so the caller then gets {} and no exception.
    if (document.isArray())
        co_return QJsonValue(document.array());
    co_return QJsonValue(document.object());
}

QCoro::Task<ApiResponse> CompanyService::createCompany(platform::OrderedJsonObject body) const
{
    co_return co_await m_api.postRequest(JsonBody(body), ApiPath::createCompany(), true);
}

QCoro::Task<ApiResponse> CompanyService::updateCompany(qint64 id, edit_body::EditBody body) const
{
    co_return co_await m_api.putRecord(body, ApiPath::updateCompany(id));
}

QCoro::Task<ApiResponse> CompanyService::deleteCompany(qint64 id) const
{
    // The address is the one updateCompany puts to; the HTTP method alone tells the two apart.
    co_return co_await m_api.deleteRequest(ApiPath::updateCompany(id));
}

QCoro::Task<ApiResponse> CompanyService::getCompanyLogs(qint64 id) const
{
    co_return co_await m_api.getRequest(ApiPath::getCompanyLogs(id), true);
}

QCoro::Task<ApiResponse> CompanyService::addCustomLog(qint64 companyId, QString message) const
{
    const platform::OrderedJsonObject body{{u"company_id", companyId}, {u"message", message}};
    co_return co_await m_api.postRequest(JsonBody(body), ApiPath::addCustomCompanyLog(), true);
}

QCoro::Task<CompanyListDetail> CompanyListService::fetchCompanyListById(qint64 id) const
{
    try {
        const ApiResponse response = co_await m_api.getRequest(ApiPath::getCompanyListById(id), true);
        if (response.isTransportError())
            throw std::runtime_error(response.transportError.toStdString());
        if (response.statusCode != 200)
            throw std::runtime_error("Failed to load company list: " + std::to_string(response.statusCode));
        const auto object = platform::json::parseObject(response.body);
        if (!object)
            throw std::invalid_argument("the answer is no JSON object");
        co_return CompanyListDetail::fromJson(*object);
    } catch (const std::exception &error) {
        // Rethrown with its type kept, so a caller can still tell std::invalid_argument (no JSON
        // object) from std::runtime_error (transport or status).
        platform::log::debug(u"Error in fetchCompanyListById: "_s, QString::fromUtf8(error.what()));
        throw;
    }
}
