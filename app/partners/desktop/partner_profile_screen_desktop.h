#pragma once

// The desktop page of one partner: a left column with the profile card and
// its quick actions and an "About" card, a middle column with the
// "Overview" and "Assigned Leads" tabs, and a right column with the record
// info and the status breakdown. It shows only the partner it was opened
// for.

#include "app/partners/partner_model.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class PartnersController;
class PartnerAssignedLeadsBody;
class MemberProfileMessage;
class MemberProfileStates;

namespace partner_profile {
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
    // The "Edit" of the personal details: the edit drawer with the record
    // held now, reloading it after a save.
    void editPersonalDetails();

private:
    void rebuild();
    QWidget *leftColumn(const PartnerDetails &details);
    // `makeLeads` false: the "Assigned Leads" tab's column without its body,
    // to bring the one shown up to date.
    QWidget *middleColumn(const PartnerDetails &details, bool makeLeads);
    QWidget *rightColumn(const PartnerDetails &details);

    QPointer<PartnersController> m_ctrl;
    qint64 m_partnerId;
    int m_tab = 0;
    QPointer<QWidget> m_columns;
    QPointer<QWidget> m_middle;
    std::optional<PartnerDetails> m_drawn; // the record the columns show
    bool m_leadsRequested = false;
    MemberProfileStates *m_states = nullptr;
    PartnerAssignedLeadsBody *m_leads = nullptr;
    MemberProfileMessage *m_message = nullptr;
};
