#pragma once

// The desktop page of one team member: the profile with its quick actions,
// the member's details, and the leads assigned to the member with the
// action that takes one away. It shows only the member it was opened for.

#include <QWidget>

class TeamsController;
class MemberProfileStates;
class QStackedLayout;
class QVBoxLayout;
class QLabel;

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
    QWidget *leadsBody() const { return m_leads; }
    // The "Edit" of the personal details: the edit drawer, reloading the
    // details after a save.
    void editPersonalDetails();

private:
    void rebuild();
    void rebuildLeads();

    TeamsController &m_ctrl;
    qint64 m_memberId;
    int m_tab = 0;
    bool m_leadsRequested = false;
    MemberProfileStates *m_states = nullptr;
    QWidget *m_leads = nullptr;
};
