#pragma once

// The Leads tab of the desktop LinkedIn page: the toolbar (search, agent and
// filter dropdowns, Clear Filter, export, refresh), the selection bar, the
// frozen-column table of the leads and the footer. The tab pages locally
// over the controller's filtered leads and asks it for further server pages
// when a page needs more rows; only the rows of the page in view are sorted.

#include "app/linkedin/linkedin_leads_controller.h"
#include "app/lists/table/dt_table_model.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <optional>

class DtFrozenTableShell;
class DtTableFooter;
class LinkedinLeadsController;
class LinkedinMainController;
class QHBoxLayout;
class QVBoxLayout;

namespace linkedin_leads_table {
// "Never", "3d ago", "5h ago", "12m ago" or "just now".
QString timeAgo(const std::optional<QString> &text, const QDateTime &now);
// "yyyy-MM-dd" as the text writes it; "—" for none or no date.
QString formatDate(const std::optional<QString> &text);
QString sourceLabel(const std::optional<QString> &code);
// "Posted", "Pending" or "No post".
QString commentLabel(const LinkedinLeadModel &lead);
// "in 1h 30m", "in 0m"; none for no time, no date or a time past.
std::optional<QString> countdown(const std::optional<QString> &text, const QDateTime &now);

enum class InviteState { pending, sent, accepted };
InviteState resolveInviteState(const LinkedinLeadModel &lead);
// The caption under a next-event countdown.
QString nextEventCaption(InviteState state);

// The page's rows in the order of a sort key ("name", "title", …); none
// keeps the controller's order.
QList<LinkedinLeadModel> applySort(QList<LinkedinLeadModel> rows, const QString &key, bool ascending,
                                   const LinkedinMainController *hub);
// The page that keeps the first row of the old page in view.
int pageAfterSizeChange(qint64 total, int oldSize, int page, int newSize);
// The selected leads in the order loaded, else every filtered lead.
QList<LinkedinLeadModel> exportChoice(const QList<LinkedinLeadModel> &leads, const QList<qint64> &selected,
                                      const QList<LinkedinLeadModel> &filtered);
} // namespace linkedin_leads_table

class LinkedinLeadsTab : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 56;
    static constexpr int kHeaderHeight = 38;

    explicit LinkedinLeadsTab(QWidget *parent = nullptr);

    int currentPage() const { return m_page; }
    int pageSize() const { return m_pageSize; }
    bool isPageLoading() const { return m_pageLoading; }
    QString sortKey() const { return m_sortKey; }
    bool ascending() const { return m_ascending; }

    QCoro::Task<void> goToPage(int page);
    QCoro::Task<void> setPageSize(int size);
    void onSort(const QString &key);
    void onFilterChanged(const LeadsFilterOptions &options);
    void onSearchChanged(const QString &text);
    // The toolbar's export: the selection, or every filtered lead.
    QCoro::Task<void> exportLeads();
    // The leads of the page in view, in their shown order.
    QList<LinkedinLeadModel> pageRows() const;
    DtRowTableModel<LinkedinLeadModel> *model() const { return m_model; }
    DtFrozenTableShell *table() const { return m_table; }
    DtTableFooter *footer() const { return m_footer; }

    // What the journey cell's icons open; tests replace them.
    std::function<void(QWidget *, const LinkedinLeadModel &)> openChat;
    std::function<void(QWidget *, const LinkedinLeadModel &)> openMonitor;
    std::function<void(QWidget *, const LinkedinLeadModel &)> openJourney;
    // The icon of the journey cell under a point of the cell, 0 to 4.
    static int journeyIconAt(int xInCell);
    // The names of the journey cell's five icons for `lead`, left to right.
    static QStringList journeyIconNames(const LinkedinLeadModel &lead);
    // The button of the "Last Action" cell at `xInCell`: 0 pause or resume,
    // 1 delete, -1 none.
    static int lastActionAt(int xInCell);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolbar(QVBoxLayout *column);
    void rebuildFilterStrip();
    void rebuildSelectionBar();
    void rebuildArea();
    QList<DtColumn<LinkedinLeadModel>> columns();
    QCoro::Task<void> ensureLoadedForPage(int page);
    // The last load failed and the page in view lacks the rows it needed.
    bool pageLoadFailed() const;
    void retryLoad();
    QCoro::Task<void> showPageLoaded();
    QCoro::Task<void> deleteChosen(QList<qint64> ids);
    void setShownPageSelected(bool selected);

    // The locator may destroy either while the tab is on show (sign-out):
    // the tab then drops its rows, takes no input and reads neither again.
    bool controllersGone() const { return !m_main || !m_ctrl; }
    QPointer<LinkedinMainController> m_main;
    QPointer<LinkedinLeadsController> m_ctrl;
    platform::Rx<QString> m_search;
    platform::Rx<int> m_total{0};
    int m_page = 1;
    int m_pageSize = 20;
    bool m_pageLoading = false;
    QString m_sortKey;
    bool m_ascending = true;
    int m_journeyColumn = -1;
    int m_lastActionColumn = -1;

    QLayout *m_strip = nullptr;
    QWidget *m_stripHost = nullptr;
    // The filters, made once: a choice or a reload of the agents updates
    // them in place, so the strip keeps its sideways place.
    class LinkedinAgentSelectorDesktop *m_agentFilter = nullptr;
    QList<std::pair<class LinkedinDesktopDropdown *, std::optional<QString> LeadsFilterOptions::*>> m_filterBoxes;
    QWidget *m_clearFilter = nullptr;
    QWidget *m_selectionBar = nullptr;
    QVBoxLayout *m_area = nullptr;
    QWidget *m_placeholder = nullptr;
    DtRowTableModel<LinkedinLeadModel> *m_model = nullptr;
    DtFrozenTableShell *m_table = nullptr;
    DtTableFooter *m_footer = nullptr;
};
