#pragma once

// The desktop page of one saved company list: its records in a sortable,
// paged table with local search, each record's name opening the company's
// page. The list is loaded once (CompanyListDetailController, made anew by
// every opening); search, sort and paging work on the loaded records.
//
// Records are not removed here: the backend has no way to take a record out
// of a saved list, and a removal that only hid rows on screen would come
// back on the next load.

#include "app/companies/company_log_list_models.h"
#include "app/lists/table/dt_table_model.h"

#include "platform/rx/rx.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CompanyListDetailController;
class DtLoadErrorPanel;
class DtSelectionBar;
class DtTableFooter;
class DtTableShell;
class QStackedWidget;

namespace company_list_records {
// The record's company name, "—" when it has none.
QString shownName(const CompanyListRecord &record);
// `records` in the order of `sort` ("name", "email", "contact" lower-cased,
// "addedAt" as stored); unchanged for no or another key.
QList<CompanyListRecord> sorted(QList<CompanyListRecord> records, const DtSort &sort);
// The company behind a record: its record data's id, else its object id
// when it has no record data; 0 when it names none.
qint64 companyIdOf(const CompanyListRecord &record);
} // namespace company_list_records

class CompanyListDetailScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit CompanyListDetailScreenDesktop(qint64 listId, QWidget *parent = nullptr);
    ~CompanyListDetailScreenDesktop() override;

    CompanyListDetailController *controller() const { return m_ctrl; }
    QList<CompanyListRecord> pageRecords() const;
    int currentPage() const { return m_page; }
    int rowsPerPage() const { return m_rowsPerPage; }
    const QList<qint64> &selectedIds() const { return m_selected(); }

    void onSort(const QString &key);
    void setPage(int page);
    void setRowsPerPage(int rowsPerPage);
    void toggleSelection(qint64 recordId);
    void toggleAllOnPage(bool select);
    void refresh();
    void openRecord(const CompanyListRecord &record);

    DtRowTableModel<CompanyListRecord> *model() const { return m_model; }
    DtTableFooter *footer() const { return m_footer; }
    // "loading", "empty", "emptyPage" or "table".
    QString shownState() const;

private:
    void rebuild();

    qint64 m_listId;
    QPointer<CompanyListDetailController> m_ctrl;
    int m_rowsPerPage = 20;
    int m_page = 1;
    DtSort m_sort;
    platform::RxList<qint64> m_selected;
    platform::RxInt m_total{0};
    DtRowTableModel<CompanyListRecord> *m_model = nullptr;
    DtTableShell *m_table = nullptr;
    DtTableFooter *m_footer = nullptr;
    DtSelectionBar *m_selectionBar = nullptr;
    QStackedWidget *m_area = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_emptyPage = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
};
