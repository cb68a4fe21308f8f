#pragma once

// The lead finder's requests: searches and their runs, schedules, settings,
// analytics, the user's ICPs, the hand-over of people to the contacts and
// the unpaged lead records. Answers come back as they are; callers decode
// them and tell the user.

#include "app/core/edit_body.h"
#include "app/core/api_service.h"

#include "platform/json/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>

class FindLeadsService
{
public:
    // POST "/find-leads/find/" with the caller's body.
    QCoro::Task<ApiResponse> findLeads(platform::OrderedJsonObject body) const;
    QCoro::Task<ApiResponse> getRunStatus(qint64 runId) const;
    QCoro::Task<ApiResponse> getRuns(int page) const;
    QCoro::Task<ApiResponse> getRunLeads(qint64 runId) const;
    // {"password": "", "require_password": true, "enrich_type": "email", "limit": null}
    QCoro::Task<ApiResponse> enrichRun(qint64 runId) const;
    // The whole answer, so that the caller keeps the PDF only on 200.
    QCoro::Task<ApiResponse> downloadRunPdf(qint64 runId) const;
    // {"outreach_type": type, "password": password, "from_email": false}
    QCoro::Task<ApiResponse> startOutreach(QString outreachType, QString password, qint64 runId) const;

    QCoro::Task<ApiResponse> getSchedules() const;
    QCoro::Task<ApiResponse> createSchedule(platform::OrderedJsonObject body) const;
    QCoro::Task<ApiResponse> updateSchedule(qint64 scheduleId, edit_body::EditBody body) const;
    QCoro::Task<ApiResponse> updateScheduleActive(qint64 scheduleId, bool active) const;
    QCoro::Task<ApiResponse> deleteSchedule(qint64 scheduleId) const;

    QCoro::Task<ApiResponse> getSettings() const;
    QCoro::Task<ApiResponse> updateSettings(edit_body::EditBody body) const;
    QCoro::Task<ApiResponse> getAnalytics(int rangeDays) const;

    QCoro::Task<ApiResponse> getUserIcps() const;
    // POST "/leads/add-to-contacts/" with {"people": people}.
    QCoro::Task<ApiResponse> addToContacts(platform::OrderedJsonArray people) const;
    // GET "/records/?all=true".
    QCoro::Task<ApiResponse> getAllRecords() const;

private:
    ApiService m_api;
};
