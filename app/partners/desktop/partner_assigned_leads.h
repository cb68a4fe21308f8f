#pragma once

// The "Assigned Leads" tab of the desktop partner profile: the leads of the
// partner a server page at a time, sortable within the page, with the
// action that unassigns one. The leads, their count and the requests belong
// to PartnersController; the tab keeps its page, page size and sort.

#include "app/leads/lead.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QString>
#include <QWidget>

class PartnersController;
class DtTableFooter;
class QVBoxLayout;
class QLabel;

namespace partner_leads {
// "name last_name" trimmed; "—" when empty.
QString fullName(const Lead &lead);
// Local "dd MMM yyyy, HH:mm"; "—" when empty; the text unchanged when it is
// no date.
QString fmtDate(const QString &iso);
// City, state and country, trimmed, blanks dropped, joined by ", ".
QString location(const Lead &lead);
QList<Lead> sorted(QList<Lead> leads, const QString &key, bool ascending);
} // namespace partner_leads

class PartnerAssignedLeadsBody : public QWidget
{
    Q_OBJECT
public:
    PartnerAssignedLeadsBody(PartnersController &controller, qint64 partnerId, QWidget *parent = nullptr);

    int page() const { return m_page; }
    int pageSize() const { return m_pageSize; }
    void choosePage(int page);
    void choosePageSize(int size);
    void sortBy(const QString &key);
    // The lead ids shown, in order.
    QList<qint64> shownIds() const;
    // "loading", "empty" or "table".
    QString shownState() const;
    // Asks, then unassigns the lead and tells the outcome.
    QCoro::Task<void> confirmAndUnassign(Lead lead);

signals:
    // The outcome text of an unassign, for the page's message bar.
    void outcome(const QString &text);

private:
    void rebuild();

    PartnersController &m_ctrl;
    qint64 m_partnerId;
    int m_page = 1;
    int m_pageSize = 20;
    QString m_sortKey;
    bool m_ascending = true;
    QVBoxLayout *m_rows = nullptr;
    DtTableFooter *m_footer = nullptr;
    QString m_state;
};
