#pragma once

// The desktop page of one saved contact list: its records in a sortable,
// paged table with local search, each record's name opening the contact's
// profile and its call status and call remark changed in place. The list is
// loaded once (ContactListDetailController, made anew by every opening);
// search, sort and paging work on the loaded records.
//
// Records are not removed here: the backend has no way to take a record
// out of a saved list, and a removal that only hid rows on screen would
// come back on the next load.

#include "app/core/page_controller.h"
#include "app/contacts/contact_list.h"
#include "app/contacts/contact_list_controller.h"
#include "app/lists/table/dt_list_detail_page.h"
#include "app/lists/table/dt_table_model.h"

#include "platform/rx/rx.h"

#include <QList>
#include <QPointer>
#include <QWidget>


namespace contact_list_records {
// The record's contact name, "—" when it has none.
QString shownName(const ContactListRecord &record);
// "dd/MM/yyyy" in local time; "—" for none or empty; the text as stored
// when it is not a date-time.
QString addedAtText(const std::optional<QString> &addedAt);
// `records` in the order of `sort` ("name", "email" lower-cased, "addedAt"
// as stored); unchanged for no or another key.
QList<ContactListRecord> sorted(QList<ContactListRecord> records, const DtSort &sort);
// The contact behind a record; 0 when it names none.
qint64 contactIdOf(const ContactListRecord &record);
} // namespace contact_list_records

class ContactListDetailScreenDesktop : public DtListDetailPage<ContactListRecord>
{
    Q_OBJECT
public:
    explicit ContactListDetailScreenDesktop(qint64 listId, QWidget *parent = nullptr);
    ~ContactListDetailScreenDesktop() override;

    qint64 listId() const { return m_listId; }
    ContactListDetailController *controller() const { return m_ctrl.get(); }

    void openRecord(const ContactListRecord &record);
    QCoro::Task<void> changeCallField(ContactListRecord record, QString value, bool isStatus);

private:
    qint64 m_listId;
    // Its own controller (removed from the Locator with the page only when
    // the page registered it).
    PageController<ContactListDetailController> m_ctrl;
};
