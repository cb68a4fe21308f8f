#pragma once

// The desktop "Team Performance" page: every member's leads, deals and win
// rate under the dashboard's date filter, one server page at a time, with a
// search and sort over the page's rows, row selection and the date filter
// dialog. The rows, their total and the filter are the dashboard's.

#include "app/core/paged_loads.h"
#include "app/dashboard/dashboard_models.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class DashboardController;
class DtFrozenTableShell;
class DtTableFooter;
class QLabel;
class QPushButton;
class QStackedLayout;
template <typename Row> class DtRowTableModel;

class TeamPerformanceScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("TeamPerformanceScreenDesktop");

    explicit TeamPerformanceScreenDesktop(QWidget *parent = nullptr);

    int page() const { return m_page; }
    int pageSize() const { return m_pageSize; }
    // A page load the footer asked for runs.
    bool isPaging() const { return m_pageLoads.isRunning(); }
    QString sortKey() const { return m_sortKey; }
    bool sortAscending() const { return m_sortAscending; }
    const QList<qint64> &selectedIds() const { return m_selectedIds.values(); }
    // The rows shown now, after the search and the sort.
    QList<TeamMember> shownRows() const;
    // "spinner", "empty", "nomatch" or "table".
    QString shownState() const;

    void onSearch(const QString &text);
    void onSort(const QString &key);
    void toggleRow(qint64 id);
    // The header box: all shown rows selected, or those taken off again.
    void toggleAllShown();
    void deselectAll();
    QCoro::Task<void> refresh();
    QCoro::Task<void> goToPage(int page);
    QCoro::Task<void> changePageSize(int size);
    QCoro::Task<void> openFilter();
    QCoro::Task<void> applyFilter(DashboardDateFilter filter);
    QCoro::Task<void> reset();

    QPushButton *resetButton() const { return m_reset; }
    QWidget *selectionBar() const { return m_selectionBar; }
    DtFrozenTableShell *table() const { return m_table; }
    DtTableFooter *footer() const { return m_footer; }

private:
    void rebuild();
    void showSelection();
    QCoro::Task<void> loadPage(int page, int size);
    QCoro::Task<void> reloadFirstPage();

    // The dashboard's, which the page does not own: looked at after every await.
    QPointer<DashboardController> m_ctrl;
    platform::RxString m_searchText;
    QString m_search;
    int m_pageSize = 20;
    int m_page = 1;
    NewestLoad m_pageLoads;
    QString m_sortKey;
    bool m_sortAscending = true;
    platform::RxList<qint64> m_selectedIds;

    QPushButton *m_reset = nullptr;
    QWidget *m_selectionBar = nullptr;
    QLabel *m_selectionText = nullptr;
    QStackedLayout *m_body = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_empty = nullptr;
    QLabel *m_noMatch = nullptr;
    class DtSectionFailure *m_failure = nullptr;
    DtRowTableModel<TeamMember> *m_model = nullptr;
    DtFrozenTableShell *m_table = nullptr;
    DtTableFooter *m_footer = nullptr;
};
