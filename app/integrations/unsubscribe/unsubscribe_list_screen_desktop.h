#pragma once

// The desktop unsubscribe list (Master Admin only): a table over the
// loaded entries with a frozen name column, the server search, filter chips,
// local sorting, a selection, paging with a footer, and the export of the
// page on screen. The controller stays registered when the page goes, so a
// later visit shows the same entries without reloading.

#include "app/integrations/unsubscribe/unsubscribe_data.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>

#include <QWidget>

class DtFrozenTableShell;
class DtListShimmer;
class DtLoadErrorPanel;
class DtSelectionBar;
class DtTableFooter;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class UnsubscribeListController;
template <typename Row> class DtRowTableModel;

class UnsubscribeListScreenDesktop : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFrozenWidth = 271;
    static constexpr int kScrollWidth = 1317;

    explicit UnsubscribeListScreenDesktop(QWidget *parent = nullptr);

    int pageSize() const { return m_pageSize; }
    int currentPage() const { return m_page; }
    QString sortKey() const { return m_sortKey; }
    bool ascending() const { return m_ascending; }

    void onSort(const QString &key);
    void goToPage(int page);
    void changePageSize(int size);
    // The rows the table page shows: filtered, sorted, cut to the page.
    QList<UnsubscribeData> currentPageRows() const;
    static QList<UnsubscribeData> applySort(QList<UnsubscribeData> rows, const QString &key, bool ascending);

    DtRowTableModel<UnsubscribeData> *model() const { return m_model; }
    QStackedWidget *mainArea() const { return m_main; }
    DtListShimmer *skeleton() const { return m_shimmer; }
    DtLoadErrorPanel *loadErrorPanel() const { return m_loadError; }
    DtTableFooter *footer() const { return m_footer; }

private:
    QCoro::Task<void> ensureLoadedForPage(int page);
    void redraw();
    void rebuildFooter();
    void openFilters();
    void refreshFooterTotal();
    void retryLoad();

    UnsubscribeListController &m_ctrl;
    platform::RxString m_search;
    // The footer's total: none while a failed load leaves the list empty.
    platform::RxInt m_footerTotal{0};
    int m_pageSize = 20;
    int m_page = 1;
    QString m_sortKey;
    bool m_ascending = true;
    DtRowTableModel<UnsubscribeData> *m_model = nullptr;
    DtFrozenTableShell *m_table = nullptr;
    QStackedWidget *m_main = nullptr;
    DtListShimmer *m_shimmer = nullptr;
    QLabel *m_noRows = nullptr;
    QStackedWidget *m_tableArea = nullptr;
    DtSelectionBar *m_selection = nullptr;
    QVBoxLayout *m_footerSlot = nullptr;
    DtTableFooter *m_footer = nullptr;
    DtLoadErrorPanel *m_loadError = nullptr;
};
