#pragma once

// The state of the four invoice tabs (All, Upcoming, Overdue, Paid): each
// tab's server-paged list with its total, page and loading flags, the KPI
// figures of the shown tab's filter, and the search text.
//
// A tab's loads follow the newest-request rule: only the newest first-page
// request of a tab fills its list, total and loading flag, and a load-more
// started before it is dropped (a load-more is not asked while a first page
// loads). Requests of one tab never touch another tab's entries; of the KPI
// figures, the newest request's are shown.

#include "app/core/paged_loads.h"
#include "app/core/section_load.h"
#include "app/invoices/invoice_models.h"
#include "app/invoices/invoice_service.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>

#include <array>
#include <optional>

class InvoiceController : public platform::Controller
{
    Q_OBJECT
public:
    static constexpr int kTabCount = 4;
    enum Tab { All = 0, Upcoming = 1, Overdue = 2, Paid = 3 };

    platform::RxBool isStatsLoading{true};
    platform::Rx<std::optional<InvoiceStatsModel>> stats{std::nullopt};
    // Why the newest figures failed to load; no figures then show.
    LoadFailure statsFailure;
    platform::RxInt currentTab{0};
    platform::RxString searchQuery;
    platform::RxString searchController; // the search field's text

    std::array<platform::RxList<InvoiceModel>, kTabCount> tabInvoices;
    std::array<platform::RxBool, kTabCount> tabLoading;
    std::array<platform::RxBool, kTabCount> tabLoadingMore;
    std::array<platform::RxInt, kTabCount> tabTotal;
    std::array<platform::RxInt, kTabCount> tabPage;
    // Why a tab's newest load (a first page or the next one) failed; a
    // failed first page leaves the tab no rows, a failed next page keeps
    // those shown.
    std::array<LoadFailure, kTabCount> tabFailure;

    InvoiceController();

    QCoro::Task<void> _loadTab(int tab);
    QCoro::Task<void> _fetchTabList(int tab);
    QCoro::Task<void> _fetchTabStats(int tab);
    QCoro::Task<void> loadMore(int tab);
    bool hasMoreFor(int tab) const;
    void onTabChanged(int tab);
    void onSearchChanged(const QString &text);

    // The filter of a tab on the local calendar day now.
    static InvoiceService::Filter _tabParams(int tab);
    static QList<InvoiceModel> _filterResults(int tab, const QList<InvoiceModel> &invoices);

    // The reload after a create or a delete: the current tab's first page,
    // when the controller is registered; nothing otherwise.
    static void reloadCurrentTabIfRegistered();

protected:
    void onInit() override;

private:
    QString trimmedSearch() const { return searchQuery.value().trimmed(); }

    // Per tab, its first pages (kind 0) and next pages (kind 1).
    std::array<NewestLoad, kTabCount> m_listLoads;
    NewestLoad m_statsLoads;
    std::array<int, kTabCount> m_received{}; // rows the server sent, before filtering
    std::array<bool, kTabCount> m_ended{};   // an empty page came back
};
