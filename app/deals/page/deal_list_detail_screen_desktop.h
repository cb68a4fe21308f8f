#pragma once

// One saved deal list's page: its records searched, sorted and paged on the
// client; a record's name opens its deal. Each opening starts with a fresh
// DealListDetailController. Entries are shown, not taken off: nothing on
// the backend removes them from the list.

#include "app/lists/table/dt_table_model.h"

#include "platform/rx/rx.h"

#include <QPointer>
#include <QWidget>

class DealListDetailController;
class DtSecondaryButton;
class DtTableFooter;
class PageStates;
struct ListRecord;

// The shown name of a record: its display text, else its name, trimmed.
QString dealListRecordLabel(const ListRecord &record);

class DealListDetailScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit DealListDetailScreenDesktop(qint64 listId, QWidget *parent = nullptr);
    ~DealListDetailScreenDesktop() override;

    DealListDetailController *controller() const { return m_ctrl; }
    int page() const { return m_page; }
    void setPage(int page);
    void changePageSize(int size);
    void refresh();
    QList<ListRecord> shownRecords() const;
    QString emptyMessage() const;
    // The centred progress indicator shows while the list loads the first time.
    bool showsLoading() const;
    PageStates *body() const { return m_body; }
    // The header's "Export": shown, with nothing to do on this page.
    DtSecondaryButton *exportButton() const { return m_export; }

private:
    void rebuild();

    qint64 m_listId;
    // The controller this page registered; a later opening replaces it.
    QPointer<DealListDetailController> m_ctrl;
    int m_page = 1;
    int m_pageSize = 20;
    platform::RxInt m_total{0};
    platform::RxString m_search;
    DtRowTableModel<ListRecord> *m_model = nullptr;
    PageStates *m_body = nullptr;
    QWidget *m_table = nullptr;
    DtSecondaryButton *m_export = nullptr;
    DtTableFooter *m_footer = nullptr;
};
