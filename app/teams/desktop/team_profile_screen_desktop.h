#pragma once

// The desktop page of one team member: a left column with the profile card
// (cover, avatar, e-mail with its copy button, quick actions) and "About", a
// middle column with the "Overview" and "Assigned Leads" tabs, and a right
// column with "Record Info" and "Status Breakdown". It shows only the member
// it was opened for, and reads the controller only while it lives.

#include "app/teams/team_model.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class AssignedLeadsBody;
class MemberProfileMessage;
class MemberProfileStates;
class TeamsController;

namespace team_profile {
// "Record Info"'s dates: "Not Available" when empty, the text itself when it
// is no date, else local "MMM d, yyyy, HH:mm".
QString recordInfoDate(const QString &iso);
} // namespace team_profile

class TeamProfileScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("TeamProfileScreenDesktop");

    explicit TeamProfileScreenDesktop(qint64 memberId, QWidget *parent = nullptr);

    qint64 memberId() const { return m_memberId; }
    // "loading", "missing" or "profile".
    QString shownState() const;
    // 0 overview, 1 assigned leads; the leads load the first time.
    void switchTab(int index);
    int tabIndex() const { return m_tab; }
    AssignedLeadsBody *leadsBody() const { return m_leads; }
    // The "Edit" of the personal details: the edit drawer, reloading the
    // details after a save.
    void editPersonalDetails();
    // The transient message at the bottom ("Copied", the unassign outcome).
    QString message() const;
    // Copies the member's e-mail and says "Copied".
    void copyEmail();

private:
    void rebuild();
    QWidget *leftColumn(const TeamDetails &details);
    // `makeLeads` false: the "Assigned Leads" tab's column without its body,
    // to bring the one shown up to date.
    QWidget *middleColumn(const TeamDetails &details, bool makeLeads);
    QWidget *rightColumn(const TeamDetails &details);

    QPointer<TeamsController> m_ctrl;
    qint64 m_memberId;
    int m_tab = 0;
    QPointer<QWidget> m_columns;
    QPointer<QWidget> m_middle;
    std::optional<TeamDetails> m_drawn; // the record the columns show
    bool m_leadsRequested = false;
    MemberProfileStates *m_states = nullptr;
    AssignedLeadsBody *m_leads = nullptr;
    MemberProfileMessage *m_message = nullptr;
};
