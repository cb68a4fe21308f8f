#pragma once

// The one state holder of the e-mail outreach agent's main screen and its
// three tabs: the funnel statistics over a date range, the contacts and the
// companies the agent reached (paged by 20, sharing one set of filters), the
// AI e-mail templates and the scheduler's state.
//
// Each load follows NewestLoad: a statistics load for another range
// overtakes one still on its way, and a reset load of a list overtakes any
// load of that list (the older answer neither fills the emptied list nor
// moves the page). A load-more asked for while that list loads is ignored.

#include "app/core/api_service.h"
#include "app/core/edit_body.h"
#include "app/core/paged_loads.h"
#include "app/core/section_load.h"
#include "app/email_agent/email_agent_models.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <optional>

namespace platform {
class Timer;
}

class EmailMainController : public platform::Controller
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static constexpr int kSearchDebounceMs = 400;

    EmailMainController();
    ~EmailMainController() override;
    // The registered controller, registered (and started) first when absent.
    static EmailMainController &findOrPut();

    platform::Rx<std::optional<EmailFunnelStatsModel>> funnelStats;
    platform::RxBool isLoading{false};
    platform::RxBool isStatsLoading{false};
    // Why the newest statistics load failed; empty once one is read.
    platform::RxString statsError;
    platform::RxString selectedDateRange{QStringLiteral("All Time")};
    platform::Rx<std::optional<QDateTime>> dateFrom;
    platform::Rx<std::optional<QDateTime>> dateTo;
    platform::RxInt selectedTab{0};
    platform::RxString leadsView{QStringLiteral("By Contacts")};

    platform::RxList<EmailContactModel> leads;
    platform::RxInt leadsTotal{0};
    platform::RxBool isLeadsLoading{false};
    platform::RxBool leadsHasMore{true};
    int leadsPage = 1;

    platform::RxList<EmailCompanyLeadModel> companyLeads;
    platform::RxInt companiesTotal{0};
    platform::RxBool isCompaniesLoading{false};
    platform::RxBool companiesHasMore{true};
    // Why the first page of a list could not be read (the list then shows
    // the failure, not "none found"); empty once a page is read.
    platform::RxString leadsError;
    platform::RxString companiesError;
    int companiesPage = 1;

    // "all", "pending", "sent" or "opened".
    platform::RxString statusFilter{QStringLiteral("all")};
    // "all", "today", "yesterday", "7days", "30days" or "custom".
    platform::RxString leadsDatePreset{QStringLiteral("all")};
    platform::Rx<std::optional<QDateTime>> leadsDateFrom;
    platform::Rx<std::optional<QDateTime>> leadsDateTo;
    // The text the lists were last loaded with; the field's own text is
    // searchController.
    platform::RxString searchText;
    platform::RxString searchController;

    platform::RxList<EmailAiTemplateModel> aiTemplates;
    platform::RxBool isTemplatesLoading{false};
    // Why the newest template load failed; empty once one is read.
    platform::RxString templatesError;
    platform::Rx<std::optional<EmailSchedulerConfigModel>> schedulerConfig;
    platform::RxBool isSchedulerRunning{false};
    // Why the newest scheduler status load failed: `isSchedulerRunning` then
    // tells nothing (none once a status was read).
    LoadFailure schedulerStatusFailure;
    platform::RxInt activeSources{0};
    platform::RxBool isSettingsLoading{false};

    // ---- Loads ------------------------------------------------------------
    QCoro::Task<void> fetchStats();
    // A list's page (the first with `reset`); false when it failed.
    QCoro::Task<bool> fetchLeads(bool reset = true);
    QCoro::Task<bool> fetchCompanyLeads(bool reset = true);
    QCoro::Task<void> fetchTemplates();
    // The statistics query (without "?"); empty without both bounds.
    QString buildDateFilters() const;
    // The contacts' and companies' query for `page` (without "?").
    QString buildListQuery(int page) const;
    // The bounds of a dashboard range label, from now.
    email_dates::Range getDateRange(const QString &label) const;
    // Saves a template; on success replaces its entry in aiTemplates.
    // An edit of the template `id` (the body over its stored record); on
    // success the list holds the saved template with its updated record.
    QCoro::Task<ActionResult> updateTemplate(qint64 id, edit_body::EditBody body);

    // ---- Handlers -----------------------------------------------------------
    // The current range's statistics asked again, after a failure.
    QCoro::Task<void> retryStats();
    QCoro::Task<void> onDateRangeSelected(QString label, std::optional<QDateTime> customFrom = std::nullopt,
                                          std::optional<QDateTime> customTo = std::nullopt);
    void onStatusFilterChanged(const QString &status);
    void onDateFilterApplied(std::optional<QDateTime> from, const QString &preset, std::optional<QDateTime> to);
    void onSearchChanged(const QString &text);
    // Both lists from their first page; tells how the contacts' went.
    QCoro::Task<bool> onRefresh();
    QCoro::Task<bool> loadMore();
    QCoro::Task<bool> onRefreshCompanies();
    QCoro::Task<bool> loadMoreCompanies();

protected:
    void onInit() override;
    void onClose() override;

private:
    template <class Response, class Row>
    QCoro::Task<bool> fetchList(bool reset, QString path, QString logText, NewestLoad &load,
                                platform::RxList<Row> &rows, platform::RxInt &total, platform::RxBool &hasMore,
                                platform::RxBool &loading, int &page, platform::RxString &error,
                                Response (*read)(const QJsonObject &));
    // The statistics of the current range; `showBusy` sets isStatsLoading
    // while it runs.
    QCoro::Task<void> loadStats(bool showBusy);
    QCoro::Task<void> initAll();
    QCoro::Task<void> fetchSettings();
    QCoro::Task<void> fetchConfig();
    QCoro::Task<void> fetchStatus();
    void reloadBothLists();

    ApiService m_api;
    NewestLoad m_statsLoads;
    NewestLoad m_leadsLoad;
    NewestLoad m_companiesLoad;
    platform::Timer *m_searchDebounce = nullptr;
    QString m_pendingSearch;
    NewestLoad m_initLoad;
    NewestLoad m_configLoad;
    NewestLoad m_statusLoad;
    NewestLoad m_templatesLoad;
};
