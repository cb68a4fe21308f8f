#pragma once

// "/teams", the small-screen teams area: a "Teams" tab of member tiles with
// search, filter chips, selection and the bulk delete, move to partners and
// business assignment, and the "Roles" tab. The add button offers a new
// member or a new role.

#include "app/teams/team_model.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QWidget>

#include <functional>

class AppSmartRefresh;
class FloatingHeader;
class InlineSearchBar;
class RolesController;
class RolesTab;
class SmallSelectionBar;
class TeamsController;
class QPushButton;
class SwipeTabView;
class QVBoxLayout;
namespace platform {
class Timer;
}

// One member's card: avatar, name with the user-type badge, business,
// e-mail and the leads line; a tap and a long press act on it.
class TeamsScreenListTile : public QFrame
{
    Q_OBJECT
public:
    struct Params {
        Team team;
        bool selectionMode = false;
        bool selected = false;
        std::function<void()> onTap;
        std::function<void()> onLongPress;
    };
    static constexpr int kLongPressMs = 500;

    explicit TeamsScreenListTile(Params params, QWidget *parent = nullptr);

    // "No Lead", or "5 Leads • 2 In Progress".
    static QString leadsLine(const Team &team);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Params m_params;
    platform::Timer *m_press = nullptr;
    bool m_long = false;
};

// The "Teams" tab.
class TeamsMemberTab : public QWidget
{
    Q_OBJECT
public:
    explicit TeamsMemberTab(QWidget *parent = nullptr);

    // "placeholder", "empty" or "list".
    QString shownState() const { return m_state; }
    bool showsSearch() const;
    FloatingHeader *searchHeader() const { return m_header; }
    SmallSelectionBar *selectionBar() const { return m_selection; }
    QPushButton *bulkAssignButton() const { return m_assign; }
    QPushButton *moveButton() const { return m_move; }

    void tapTeam(qint64 id);
    void longPressTeam(qint64 id);
    QCoro::Task<void> deleteSelected();
    QCoro::Task<void> moveSelected();
    QCoro::Task<void> bulkAssign();
    QCoro::Task<void> openFilter();

private:
    void rebuild();

    TeamsController &m_ctrl;
    QWidget *m_selectionBox = nullptr;
    SmallSelectionBar *m_selection = nullptr;
    QPushButton *m_assign = nullptr;
    QPushButton *m_move = nullptr;
    // The search row and the filter chips, floating over the tiles.
    FloatingHeader *m_header = nullptr;
    QWidget *m_count = nullptr;
    QVBoxLayout *m_list = nullptr;
    AppSmartRefresh *m_smart = nullptr;
    QString m_state;
};

class TeamsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TeamsScreen(QWidget *parent = nullptr);

    int tabIndex() const { return m_tab; }
    // Slides the views to `index`.
    void switchTab(int index);
    SwipeTabView *tabViews() const { return m_stack; }
    TeamsMemberTab *memberTab() const { return m_members; }
    RolesTab *rolesTab() const { return m_roles; }
    // The app bar's checklist and the add button follow the tab shown.
    QPushButton *checklistButton() const { return m_checklist; }
    QPushButton *addButton() const { return m_add; }
    // The add button's sheet: "Add Team Member" or "Add Role".
    QCoro::Task<void> openAddSheet();
    // The back button: the shown tab's search is emptied, then the route goes.
    void goBack();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refreshChrome();
    // The views' choice, by a tap or a swipe.
    void tabChosen(int index);

    TeamsController &m_teams;
    RolesController &m_rolesCtrl;
    int m_tab = 0;
    QList<QPushButton *> m_tabButtons;
    SwipeTabView *m_stack = nullptr;
    TeamsMemberTab *m_members = nullptr;
    RolesTab *m_roles = nullptr;
    QPushButton *m_checklist = nullptr;
    QPushButton *m_add = nullptr;
};
