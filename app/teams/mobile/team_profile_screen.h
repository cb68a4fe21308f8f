#pragma once

// "/team-profile": one team member on small screens. The member's header,
// an e-mail button, the tabs "Overview", "Contacts", "Deals" and
// "Activities", and on "Overview" the member's fields in collapsible
// sections; "Edit" opens the member form.

#include <QVariantMap>
#include <QWidget>

class TeamsController;
class QVBoxLayout;

class TeamProfileScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TeamProfileScreen(const QVariantMap &arguments, QWidget *parent = nullptr);

    // "loading", "error", "missing" or "profile".
    QString shownState() const { return m_state; }
    void selectTab(int index);
    int tabIndex() const { return m_tab; }
    // The app bar's "Edit": the form for the member shown.
    void edit();

private:
    void rebuild();

    TeamsController &m_ctrl;
    QVariantMap m_arguments;
    QVBoxLayout *m_column = nullptr;
    QString m_state;
    int m_tab = 0;
};
