#pragma once

// The desktop page of one saved lead list: its entries in a sortable, paged
// table with local search, and each entry's name opening the lead's
// profile. The list is loaded once (LeadListDetailController, made anew by
// every opening); search, sort and paging work on the loaded entries.
//
// Entries are not removed here: the backend has no way to take an entry
// out of a saved list, and a removal that only hid rows on screen would
// come back on the next load.

#include "app/core/page_controller.h"
#include "app/lists/table/dt_list_detail_page.h"
#include "app/lists/table/dt_table_model.h"
#include "app/leads/lead_list_controller.h"
#include "platform/rx/rx.h"

#include <QList>
#include <QPointer>
#include <QWidget>


class LeadListDetailScreenDesktop : public DtListDetailPage<ListRecord>
{
    Q_OBJECT
public:
    explicit LeadListDetailScreenDesktop(qint64 listId, QWidget *parent = nullptr);
    ~LeadListDetailScreenDesktop() override;

    qint64 listId() const { return m_listId; }
    // The page's controller; null should something else have removed it.
    LeadListDetailController *controller() const { return m_ctrl.get(); }

    // What the table shows: the search result, sorted (its current page is `pageRecords`).
    QList<ListRecord> sortedRecords() const;
    // A tap on an entry's name.
    void openRecord(const ListRecord &record);

private:
    qint64 m_listId;
    // Its own controller (removed from the Locator with the page only when
    // the page registered it).
    PageController<LeadListDetailController> m_ctrl;
};
