#pragma once

// The one REST client of the outreach pipeline: one request per operation,
// each with the bearer header set, its answer turned into records.
//
// The six list reads (companies, people, e-mails, configuration, senders,
// templates) throw for any answer but 200 (its reason: the server's detail
// or status), a transport failure or an unreadable answer, so their caller
// keeps what it had and shows the failure, never an empty list. The Gmail
// accounts read, every write and every activity read never throw: the flag,
// create and delete writes give an ActionResult and the writes that bring an
// answer back (generation, preview, drafting, import, warm-up) a LoadResult,
// each holding why it failed; the two edits give none on a failure, the
// activity reads their empty result with the reason in a sink.
// Nothing here tells the user anything.

#include "app/core/api_service.h"
#include "app/core/load_result.h"
#include "app/core/edit_body.h"
#include "app/pelmora/data/pelmora_activity_models.h"
#include "app/pelmora/data/pelmora_v2_models.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>
#include <optional>
#include <stdexcept>

// The failure of a list read the server answered with another status than
// 200 (its reason the server's detail or status), told apart from no answer
// and from an answer that could not be read.
class PelmoraRefusedRead : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class PelmoraV2Service
{
public:
    QCoro::Task<QList<PelmoraV2Company>> getCompanies() const;
    QCoro::Task<QList<PelmoraV2People>> getPeoples() const;
    QCoro::Task<QList<PelmoraV2Email>> getEmails() const;
    QCoro::Task<std::optional<PelmoraV2Config>> getConfig() const;
    QCoro::Task<QList<PelmoraV2Sender>> getSenders() const;
    QCoro::Task<QList<PelmoraV2Template>> getTemplates() const;
    // The linked Google accounts a Gmail sender can use, or why they could not be read.
    QCoro::Task<LoadResult<QList<PelmoraV2GmailAccount>>> getAvailableGmailAccounts() const;

    // An edit of the configuration or of a sender: the stored record after
    // the server accepted it (see StoredRecord::updatedBy), none otherwise.
    QCoro::Task<std::optional<StoredRecord>> updateConfig(qint64 id, edit_body::EditBody body) const;
    QCoro::Task<std::optional<StoredRecord>> updateSender(qint64 id, edit_body::EditBody body) const;
    // The automation switch and a sender's pause: the one flag, as an action.
    // These writes give done, or why the server refused or could not be reached.
    QCoro::Task<ActionResult> setConfigActive(qint64 id, bool active) const;
    QCoro::Task<ActionResult> setSenderActive(qint64 id, bool active) const;
    QCoro::Task<ActionResult> createSender(JsonBody body) const;
    QCoro::Task<ActionResult> deleteSender(qint64 id) const;
    // Bodies whose keys go out in the caller's order.
    QCoro::Task<ActionResult> createTemplate(JsonBody body) const;
    // Writes that bring an answer back: the decoded answer (the generated
    // templates), or why the server refused it, could not be reached or
    // answered something unreadable.
    QCoro::Task<LoadResult<QList<PelmoraV2GeneratedTemplate>>> generateTemplates(JsonBody body) const;
    QCoro::Task<LoadResult<QJsonObject>> aiPreview(JsonBody body) const;
    QCoro::Task<LoadResult<QJsonObject>> runDraft() const;
    QCoro::Task<LoadResult<QJsonObject>> importContacts(QJsonArray contacts) const;
    QCoro::Task<LoadResult<QJsonObject>> sendWarmup(JsonBody body) const;

    // Activity: the first page of log lines at a level ("" or "all": every
    // level) with the reported total, the timeline, the totals, the runs, and
    // up to 100 lines of one run and event. Each gives its empty result when
    // it fails; `failure`, when given, then receives the reason.
    struct LogPage {
        QList<ActivityLogEntry> entries;
        int total = 0;
    };
    using FailureSink = std::shared_ptr<QString>;
    QCoro::Task<LogPage> getLogs(QString level, int pageSize, FailureSink failure = {}) const;
    QCoro::Task<QList<ActivityTimelineEntry>> getActivityTimeline(FailureSink failure = {}) const;
    QCoro::Task<std::optional<ActivitySummary>> getActivitySummary(FailureSink failure = {}) const;
    QCoro::Task<QList<ActivityRun>> getActivityRuns(FailureSink failure = {}) const;
    QCoro::Task<QList<ActivityLogEntry>> getRunLogs(QString runId, QString event, FailureSink failure = {}) const;

private:
    ApiService m_api;
};
