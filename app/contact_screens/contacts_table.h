#pragma once

// The contact table of the contacts page (All Contacts, My Contacts) and of
// the master contacts page: a frozen select box and name on the left,
// fifteen columns scrolling sideways on the right, one painting delegate for
// every cell. On the contact tabs the call status and call remark are
// inline pickers and a hovered row offers Edit, Message and Delete; master
// contacts show them as read-only pills and offer only View.

#include "app/contact_screens/contacts_source.h"
#include "app/lists/table/dt_record_table.h"
#include "app/lists/table/dt_table_model.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class DtFrozenTableShell;
class QLabel;
class QStackedLayout;

// First and last name joined by a blank, trimmed.
QString contactFullName(const ContactData &contact);
// "5 Mar, 2025, 09:07" in local time; "—" for an empty text; a text that is
// not a date as it is.
QString contactDateTimeText(const QString &text);
// The text a contact is compared by under a sort key; empty for an unknown
// key (every contact then compares equal). "assigned" compares by count and
// has no text.
QString contactSortText(const ContactData &contact, const QString &key);
// `rows` in `sort` order (stable; unchanged without a key).
QList<ContactData> sortedContacts(QList<ContactData> rows, const DtSort &sort);
// The page `page` (from 1) of `size` rows, empty beyond the rows held.
QList<ContactData> contactPageSlice(const QList<ContactData> &rows, int page, int size);
// The page `page` of `rows` in `sort` order: all rows are ordered, only the
// page's rows are copied.
QList<ContactData> sortedContactPage(const QList<ContactData> &rows, const DtSort &sort, int page, int size);

namespace contacts_table {
inline constexpr int kFrozenWidth = 291;
inline constexpr int kScrollWidth = 2317;
inline constexpr int kRowHeight = 48;
inline constexpr int kHeaderHeight = 42;
inline constexpr int kMasterHeaderHeight = 40; // the master list's header row
} // namespace contacts_table

class ContactsTable : public DtRecordTable<ContactData>
{
    Q_OBJECT
public:
    explicit ContactsTable(ContactsSource &source, QWidget *parent = nullptr);

    void setSort(const DtSort &sort);
    DtSort sort() const { return m_sort; }
    // The page shown when the source pages on the client (from 1).
    void setPage(int page);

    void openProfile(const ContactData &contact) const;
    QCoro::Task<void> confirmDelete(ContactData contact);

private:
    void rebuildRows();
    QList<DtColumn<ContactData>> columns();

    ContactsSource &m_source;
    DtSort m_sort;
    int m_page = 1;
};
