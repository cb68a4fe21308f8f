#pragma once

// The thin services of the company resource and of the saved company lists.
// Each call returns the HTTP answer whatever its status, except where noted.

#include "app/companies/company_log_list_models.h"
#include "app/core/api_service.h"
#include "app/core/edit_body.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>

namespace platform {
class OrderedJsonObject;
}

class CompanyService
{
public:
    explicit CompanyService(ApiService api = ApiService()) : m_api(std::move(api)) {}

    // The distinct industries of the lead records; throws
    // std::runtime_error("Failed to load industries") on any status but 200.
    [[nodiscard]] QCoro::Task<QJsonValue> fetchIndustry() const;
    [[nodiscard]] QCoro::Task<ApiResponse> createCompany(platform::OrderedJsonObject body) const;
    // PUT of an edit: the company as stored with what the user changed.
    [[nodiscard]] QCoro::Task<ApiResponse> updateCompany(qint64 id, edit_body::EditBody body) const;
    [[nodiscard]] QCoro::Task<ApiResponse> deleteCompany(qint64 id) const;
    [[nodiscard]] QCoro::Task<ApiResponse> getCompanyLogs(qint64 id) const;
    [[nodiscard]] QCoro::Task<ApiResponse> addCustomLog(qint64 companyId, QString message) const;

private:
    ApiService m_api;
};

class CompanyListService
{
public:
    explicit CompanyListService(ApiService api = ApiService()) : m_api(std::move(api)) {}

    // Throws "Failed to load company list: <status>" on any status but 200,
    // and passes a transport or reading failure on.
    [[nodiscard]] QCoro::Task<CompanyListDetail> fetchCompanyListById(qint64 id) const;

private:
    ApiService m_api;
};
