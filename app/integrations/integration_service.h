#pragma once

// The thin client of the backend's connection endpoints. Each operation sends
// one request with the bearer header set and gives the answer back whatever
// its status; the controller judges it.

#include "app/core/api_service.h"

#include <QCoro/QCoroTask>

class IntegrationService
{
public:
    QCoro::Task<ApiResponse> gmailStatus() const;
    QCoro::Task<ApiResponse> gmailLogin() const;
    QCoro::Task<ApiResponse> gmailDisconnect() const;
    QCoro::Task<ApiResponse> whatsappStatus() const;
    QCoro::Task<ApiResponse> whatsappDisconnect() const;
    QCoro::Task<ApiResponse> metaAdsStatus() const;
    QCoro::Task<ApiResponse> metaAdsAccount() const;
    QCoro::Task<ApiResponse> metaAdsDisconnect() const;

private:
    ApiService m_api;
};
