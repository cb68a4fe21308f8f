#pragma once

// The LinkedIn statistics of one agent or of all agents over a date range,
// and the actions on hot leads. A hub controller too: the desktop LinkedIn
// page registers one instance under both types, so the page header, the
// settings tab and the lead tabs read one agent list.
//
// The newest statistics request wins: an older answer is dropped, and
// `statsLoading` follows the newest.

#include "app/linkedin/linkedin_main_controller.h"
#include "app/linkedin/linkedin_stats_model.h"
#include "app/core/section_load.h"

#include <QDateTime>
#include <QList>
#include <QPair>

#include <functional>
#include <optional>

class LinkedinDashboardController : public LinkedinMainController
{
    Q_OBJECT

public:
    explicit LinkedinDashboardController(QObject *parent = nullptr);
    ~LinkedinDashboardController() override;

    static const QStringList &dateRangeOptions();

    platform::Rx<bool> statsLoading{false};
    platform::Rx<QString> errorText;
    platform::Rx<std::optional<LinkedinStatsModel>> stats;
    // Why the newest statistics load failed; none once it worked. A failure
    // leaves no statistics, so no figures of an earlier filter stay on show.
    LoadFailure statsFailure;
    platform::Rx<QString> selectedDateRange{QStringLiteral("All Time")};
    platform::Rx<std::optional<QDateTime>> dateFrom;
    platform::Rx<std::optional<QDateTime>> dateTo;

    QCoro::Task<void> fetchAgents() override;
    using Filters = QList<QPair<QString, QString>>;
    QCoro::Task<void> fetchStats(Filters filters = {});
    void onDateRangeSelected(const QString &label, std::optional<QDateTime> customFrom = std::nullopt,
                             std::optional<QDateTime> customTo = std::nullopt);
    void onAgentChanged(const LinkedinAgent &agent);
    void goToLeads();
    Filters buildFilters() const;

    QCoro::Task<void> onHotLeadPause(LinkedinLeadModel lead);
    // The lead menu: View Details opens the lead, Delete Lead asks and deletes.
    QCoro::Task<void> onHotLeadMore(LinkedinLeadModel lead);
    void onHotLeadChat(const LinkedinLeadModel &lead);
    void onHotLeadDetails(const LinkedinLeadModel &lead);
    QCoro::Task<void> onHotLeadDelete(LinkedinLeadModel lead);

    // Seams the screens fill: the lead menu (default: none chosen) and how a
    // lead's details and chat open (default: the small-screen routes).
    enum class LeadMenuChoice { viewDetails, deleteLead };
    std::function<QCoro::Task<std::optional<LeadMenuChoice>>()> showLeadMenu;
    std::function<void(const LinkedinLeadModel &)> openLeadDetails;
    std::function<void(const LinkedinLeadModel &)> openLeadChat;

    // The dashboard the desktop page uses: the registered one, or a new one
    // registered now, which also serves as the hub when none is registered.
    static LinkedinDashboardController &findOrRegisterForDesktop();

protected:
    void onInit() override;
    platform::Rx<QString> &connectErrorText() override { return errorText; }

private:
    void replaceHotLead(const LinkedinLeadModel &lead);
    NewestLoad m_statsLoads;
};
