#pragma once

// The desktop page of one saved company list: its records in a sortable,
// paged table with local search, each record's name opening the company's
// page. The list is loaded once (CompanyListDetailController, made anew by
// every opening); search, sort and paging work on the loaded records.
//
// Records are not removed here: the backend has no way to take a record out
// of a saved list, and a removal that only hid rows on screen would come
// back on the next load.

#include "app/core/page_controller.h"
#include "app/companies/company_log_list_models.h"
#include "app/lists/table/dt_list_detail_page.h"
#include "app/lists/table/dt_table_model.h"

#include "platform/rx/rx.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CompanyListDetailController;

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

class CompanyListDetailScreenDesktop : public DtListDetailPage<CompanyListRecord>
{
    Q_OBJECT
public:
    explicit CompanyListDetailScreenDesktop(qint64 listId, QWidget *parent = nullptr);
    ~CompanyListDetailScreenDesktop() override;

    CompanyListDetailController *controller() const { return m_ctrl.get(); }
    void openRecord(const CompanyListRecord &record);

private:
    qint64 m_listId;
    // Its own controller (removed from the Locator with the page only when
    // the page registered it).
    PageController<CompanyListDetailController> m_ctrl;
};
