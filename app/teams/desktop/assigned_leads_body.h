#pragma once

// The "Assigned Leads" tab of a member's desktop profile (a team member's or
// a partner's): the member's leads in a table of six sortable columns with
// the table footer, and an "Actions" menu per row whose "Unassign lead"
// asks first and then tells the outcome. The leads, their count and the
// requests belong to the page's controller; the tab keeps its page, page
// size and sort, and reads the controller only while it lives.

#include "app/core/load_result.h"
#include "app/leads/lead.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class DtTableFooter;
class QVBoxLayout;

namespace assigned_leads {
// "name last_name" trimmed; "—" when empty.
QString fullName(const Lead &lead);
// Local "dd MMM yyyy, HH:mm"; "—" when empty; the text unchanged when it is
// no date.
QString fmtDate(const QString &iso);
// City, state and country, trimmed, blanks dropped, joined by ", ".
QString location(const Lead &lead);
QList<Lead> sorted(QList<Lead> leads, const QString &key, bool ascending);
} // namespace assigned_leads

// What a tab reads and asks of its controller.
struct AssignedLeadsSource
{
    // The controller; once it is gone the tab reads nothing more.
    QPointer<QObject> owner;
    platform::RxList<Lead> *leads = nullptr;
    platform::RxInt *count = nullptr;
    platform::RxBool *loading = nullptr;
    // Why the newest load failed; empty once one worked. While it stands the
    // tab shows the failure with Retry in the table's place.
    platform::RxString *failure = nullptr;
    // What Retry runs where the tab does not page through the server.
    std::function<void()> reload;
    // Unassigns one lead from the member; true when the server took it.
    std::function<QCoro::Task<ActionResult>(qint64 leadId)> unassign;
    // Set where the server pages the leads: asks for one page. Without it the
    // tab pages the leads it holds itself.
    std::function<void(int page, int pageSize)> loadPage;
    // The question of the unassign dialog; "%1" is the lead's full name.
    QString question;
    // The team member's page marks each lead with a 30 blue gradient circle
    // of white initials; otherwise the table's own 28 avatar.
    bool gradientAvatar = false;
    int page = 1;
    int pageSize = 20;
};

// A 30-wide circle on a blue diagonal gradient with the name's white bold
// initials ("?" for a name that is blank or the dash).
class AssignedLeadMiniAvatar : public QWidget
{
    Q_OBJECT
public:
    explicit AssignedLeadMiniAvatar(const QString &name, QWidget *parent = nullptr);
    QString initials() const { return m_initials; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_initials;
};

class AssignedLeadsBody : public QWidget
{
    Q_OBJECT
public:
    explicit AssignedLeadsBody(AssignedLeadsSource source, QWidget *parent = nullptr);

    int page() const { return m_page; }
    int pageSize() const { return m_pageSize; }
    void choosePage(int page);
    void choosePageSize(int size);
    void sortBy(const QString &key);
    // The lead ids shown, in order.
    QList<qint64> shownIds() const;
    // "loading", "failed", "empty" or "table".
    QString shownState() const { return m_state; }
    DtTableFooter *footer() const { return m_footer; }
    // Asks, then unassigns the lead and tells the outcome.
    QCoro::Task<void> confirmAndUnassign(Lead lead);

signals:
    // The outcome text of an unassign, for the page's message bar.
    void outcome(const QString &text);

private:
    bool alive() const { return !m_source.owner.isNull(); }
    QList<Lead> pageRows() const;
    void rebuild();

    AssignedLeadsSource m_source;
    int m_page = 1;
    int m_pageSize = 20;
    QString m_sortKey;
    bool m_ascending = true;
    platform::RxInt m_total{0};
    QVBoxLayout *m_rows = nullptr;
    DtTableFooter *m_footer = nullptr;
    QString m_state;
};
