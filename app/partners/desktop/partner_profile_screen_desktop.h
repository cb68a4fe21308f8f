#pragma once

// The desktop page of one partner: a left column with the profile card and
// its quick actions and an "About" card, a middle column with the
// "Overview" and "Assigned Leads" tabs, and a right column with the record
// info and the status breakdown. It shows only the partner it was opened
// for.

#include "app/partners/partner_model.h"

#include <QString>
#include <QWidget>

class PartnersController;
class PartnerAssignedLeadsBody;
class QLabel;
class MemberProfileStates;
class QStackedLayout;
class QVBoxLayout;
namespace platform {
class Timer;
}

namespace partner_profile {
// The left column's name: the user's name, else first and last name; "—"
// when both are empty.
QString sidebarName(const PartnerUser &user);
// Up to two initials, upper-cased; "?" for a blank name.
QString initials(const QString &name);
// The avatar colour of a name, from a palette of six.
QColor avatarColor(const QString &name);
// A status key in words: "in_progress" gives "In Progress".
QString statusWords(const QString &key);
// The WhatsApp click-to-chat link of a stored contact: its digits only.
QString whatsappLink(const QString &contact);
// "MMM dd, yyyy, HH:mm" as received; "Not Available" when empty.
QString recordInfoDate(const QString &iso);
} // namespace partner_profile

class PartnerProfileScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("PartnerProfileScreenDesktop");

    explicit PartnerProfileScreenDesktop(qint64 partnerId, QWidget *parent = nullptr);

    qint64 partnerId() const { return m_partnerId; }
    // "loading", "missing" or "profile".
    QString shownState() const;
    // 0 overview, 1 assigned leads; the leads are asked for the first time
    // the tab shows.
    void switchTab(int index);
    int tabIndex() const { return m_tab; }
    PartnerAssignedLeadsBody *leadsBody() const { return m_leads; }
    // The transient message at the bottom ("Copied", the unassign outcome).
    QString message() const;
    void showMessage(const QString &text, int milliseconds);
    // Copies the partner's e-mail and says "Copied".
    void copyEmail();

private:
    void rebuild();
    QWidget *leftColumn(const PartnerDetails &details);
    QWidget *middleColumn(const PartnerDetails &details);
    QWidget *rightColumn(const PartnerDetails &details);

    PartnersController &m_ctrl;
    qint64 m_partnerId;
    int m_tab = 0;
    bool m_leadsRequested = false;
    MemberProfileStates *m_states = nullptr;
    PartnerAssignedLeadsBody *m_leads = nullptr;
    QLabel *m_message = nullptr;
    platform::Timer *m_messageTimer = nullptr;
};
