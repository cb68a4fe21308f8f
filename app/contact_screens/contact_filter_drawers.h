#pragma once

// The two contact filter drawers: the one of the contacts page, over the
// all-contacts filter of HomeController, and the one of the master contacts
// page, over MasterContactsController's own filter. Their rows are bound
// straight to the filter's inputs, so what the user sets stays there between
// openings and goes with every later request; the chips change on "Apply",
// "Clear All" or a chip's removal.

#include "app/core/load_result.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QWidget>

class ContactFilterController;
class QVBoxLayout;

// Opens the drawer over the window holding `context`; completes when it closes.
QCoro::Task<void> showContactFilterDrawerDesktop(QWidget *context);
QCoro::Task<void> showMasterContactFilterDrawerDesktop(QWidget *context);

namespace contact_filters {
// An assignee record's name and e-mail: those of its nested `user` object
// when it has one, else its own.
QString partnerName(const QJsonObject &record);
QString partnerEmail(const QJsonObject &record);
// The record as the filter keeps it: one without a nested `user` gets one
// made of its own `id` and name, so its query part and chip name it.
QJsonObject assigneeEntry(const QJsonObject &record);
// The assignee records whose name or e-mail holds `search` (any case);
// everything on page 1 and nothing after it.
QList<QJsonObject> assigneePage(const QList<QJsonObject> &records, int page, const QString &search);
} // namespace contact_filters

class ContactFilterBody : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Contacts, Master };
    explicit ContactFilterBody(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    ContactFilterController &filter() const { return *m_filter; }
    // Applies the inputs, closes the drawer and reloads the first page.
    QCoro::Task<void> apply();
    // Empties the inputs and reloads; the drawer stays open.
    void clear();

    // The option loaders of the rows, for tests.
    QCoro::Task<ObjectsPage> fetchTagOptions(int page, QString search);
    QCoro::Task<ObjectsPage> fetchAssignees(int page, QString search);

    // The row holding the caption `label`, for tests.
    QWidget *row(const QString &label) const;

private:
    void buildRows();
    void addRow(const QString &label, QWidget *row);

    Kind m_kind;
    ContactFilterController *m_filter = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_content = nullptr;
    QList<QJsonObject> m_assignees; // fetched once per opening
    bool m_assigneesFetched = false;
};
