#pragma once

// One LinkedIn search run: the job the backend stores for it, triggering it
// on the AI service, polling its progress every 1500 ms on the platform
// clock until it completes, fails or the controller closes, and the leads it
// found, which the user adds to the agent's pipeline or discards.
//
// One progress request is out at a time. After close no answer changes
// anything or shows a message. A discarded lead stays discarded when a
// later progress reply lists it again.

#include "app/core/paged_loads.h"
#include "app/linkedin/linkedin_lead_model.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QVariantMap>

#include <optional>

struct ApiResponse;
namespace platform {
class Timer;
}

class LinkedinJobReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct LinkedinJobModel
{
    qint64 id = 0;
    std::optional<qint64> agent;
    std::optional<QString> name;
    std::optional<QString> unipileAccountId;
    std::optional<QString> keywords;
    std::optional<QString> jobTitle;
    std::optional<QString> company;
    std::optional<QString> location;
    std::optional<QString> industry;
    std::optional<QString> networkDistance;
    std::optional<qint64> maxResults;
    std::optional<QString> status;
    std::optional<QString> sourceType;
    std::optional<qint64> resultsFetched;
    std::optional<bool> autoPipeline;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    // Throws LinkedinJobReadError for a missing id or a value of another type.
    static LinkedinJobModel fromJson(const QJsonObject &json);
    bool operator==(const LinkedinJobModel &) const = default;
};

class LinkedinLeadsResultController : public platform::Controller
{
    Q_OBJECT

public:
    static constexpr int kPollMs = 1500;

    // Without `initialArgs` the search arguments are the current route's.
    explicit LinkedinLeadsResultController(std::optional<QVariantMap> initialArgs = std::nullopt,
                                           QObject *parent = nullptr);
    ~LinkedinLeadsResultController() override;

    // The search values, set once at start-up.
    QString keyword;
    QString url;
    qint64 agent = 0;
    QString unipileAccountId;
    bool autoPipeline = false;
    QString company;
    QString industry;
    QString jobTitle;
    QString location;
    int maxResults = 10;
    QString networkDistance = QStringLiteral("1st");
    QString sourceType;

    // The small-screen results page goes back a route when the job fails.
    bool leavesRouteOnFailure = false;

    platform::Rx<bool> isLoading{false};
    platform::RxList<LinkedinLeadModel> leads;
    platform::Rx<QSet<qint64>> addingIds;
    platform::Rx<QSet<qint64>> addedIds;
    platform::Rx<QList<qint64>> selectedIds; // in selection order
    platform::Rx<std::optional<LinkedinJobModel>> job;
    platform::Rx<QString> jobStatus;
    platform::Rx<int> progressPercent{0};
    // Why the last search stopped without finishing (its job could not be
    // created, triggered or followed, or it failed); empty while it runs or
    // once it completes. The result pages show it in place of "no results".
    platform::Rx<QString> searchFailure;

    // The job body of the search values.
    QJsonObject jobBody() const;

    QCoro::Task<void> searchLeads();
    QCoro::Task<void> addLead(qint64 id);
    // By id: a caller may hold the lead inside `leads`, which this changes.
    void discardLead(qint64 id);

    bool isSelected(qint64 id) const { return selectedIds().contains(id); }
    void toggleSelect(qint64 id);
    bool allSelected() const;
    void toggleSelectAll();
    void clearSelection();
    QCoro::Task<void> addSelected();
    void discardSelected();

    bool isPolling() const;
    bool isFetchingProgress() const { return m_isFetchingProgress; }

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<void> triggerJob(qint64 jobId, NewestLoad::Ticket run);
    void startPolling(qint64 jobId, NewestLoad::Ticket run);
    QCoro::Task<void> fetchProgress(qint64 jobId, NewestLoad::Ticket run);
    void stopPolling();
    void applyArgs(const QVariantMap &args);
    // The steps of the run around its awaits.
    QJsonObject resetRun();
    std::optional<qint64> readCreatedJob(const ApiResponse &response);
    bool acceptTrigger(const ApiResponse &response);
    void applyProgress(const ApiResponse &response);
    void markAdding(qint64 id, bool adding);
    void applyAdd(qint64 id, const ApiResponse &response);
    void fail(const QString &message);

    std::optional<QVariantMap> m_initialArgs;
    platform::Timer *m_pollTimer = nullptr;
    bool m_isFetchingProgress = false;
    bool m_closed = false;
    NewestLoad m_runs;
    QSet<qint64> m_discardedIds;
};
