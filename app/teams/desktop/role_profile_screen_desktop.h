#pragma once

// The desktop page of one role: its name and the permissions it holds,
// grouped by model; in edit mode the name, each permission, a group or all
// of them can be changed and saved. The form fills once both the role and
// the catalogue are in, in whichever order they arrive.

#include "app/teams/role_profile_form.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class RolesController;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

class RoleProfileScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("RoleProfileScreenDesktop");

    RoleProfileScreenDesktop(qint64 id, bool isEditMode, QWidget *parent = nullptr);

    const RoleProfileForm &form() const { return m_form; }
    bool isEditMode() const { return m_editMode; }
    // "loading", "error" or "form".
    QString shownState() const;
    QLineEdit *nameField() const { return m_name; }
    void togglePermission(qint64 id, bool on);
    void toggleAll(bool on);
    QCoro::Task<bool> save();

private:
    void maybeHydrate();
    void showState();
    // Makes the group cards for the catalogue (every tile once, a collapsed
    // group's grid hidden); refreshMarks() then shows the choices on them.
    void rebuildGroups();
    // Sets every switch, tile, count and arrow from the form in place, so a
    // toggle keeps the switch the user pressed (and its focus).
    void refreshMarks();
    void ensureOwnRole();

    RolesController &m_ctrl;
    bool m_editMode;
    RoleProfileForm m_form;
    QStackedLayout *m_states = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_error = nullptr;
    QLabel *m_errorText = nullptr;
    QWidget *m_formPage = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_snapshotGranted = nullptr;
    QLabel *m_snapshotGroups = nullptr;
    QLabel *m_summaryGranted = nullptr;
    QLabel *m_summaryGroups = nullptr;
    QLabel *m_summaryTotal = nullptr;
    QPushButton *m_save = nullptr;
    QVBoxLayout *m_groups = nullptr;
    QVBoxLayout *m_breakdown = nullptr;

    struct PermissionTile
    {
        qint64 id = 0;
        QFrame *tile = nullptr;
        QCheckBox *box = nullptr;
    };
    struct GroupCard
    {
        RolePermissionGroup group;
        QPushButton *title = nullptr;
        QCheckBox *groupSwitch = nullptr;
        QToolButton *arrow = nullptr;
        QWidget *grid = nullptr;
        QLabel *breakdownChip = nullptr;
        QLabel *countChip = nullptr;
        QList<PermissionTile> tiles;
    };
    QList<GroupCard> m_cards;
    // The catalogue the cards were made from: a reload that brings the same
    // one leaves them, and the page's scroll, alone.
    QList<AvailablePermission> m_shownCatalogue;
    QLabel *m_allCaption = nullptr;
    QCheckBox *m_allSwitch = nullptr;
};
