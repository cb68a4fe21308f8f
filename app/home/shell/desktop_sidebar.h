#pragma once

// The desktop shell's sidebar: the logo strip, then the Dashboard entry and
// the sections of the signed-in user's role (sidebar_entries.h). A page
// entry replaces the in-window page stack with its feature page; a tab entry
// empties the stack and selects its home tab.

#include "app/home/shell/sidebar_entries.h"
#include "app/ui_kit/widgets/painted_text_button.h"

#include "platform/rx/rx.h"

#include <QAbstractButton>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <optional>

class AccessController;
class AccountController;
class BottomNavController;
class DesktopNavController;
class QGraphicsOpacityEffect;
class QVBoxLayout;
class QVariantAnimation;
struct ActiveWorkflow;

// One entry: icon and label; active in the accent blue on a light tint,
// destructive in red (never active). The label is cut with an ellipsis.
class SidebarItem : public PaintedTextButton
{
    Q_OBJECT
public:
    SidebarItem(const QString &iconPath, const QString &label, bool destructive = false, QWidget *parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return m_active; }
    // Active ink without the tint behind it (a group that is only open).
    void setInkOnly(bool inkOnly);
    bool isDestructive() const { return m_destructive; }
    QString label() const { return text(); }
    // Draws a down arrow at the right end, turned by `turns` (0 to 0.5).
    void setArrow(bool shown, qreal turns = 0);

    static constexpr int kHeight = 40;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_icon;
    bool m_destructive = false;
    bool m_active = false;
    bool m_hovered = false;
    bool m_arrow = false;
    bool m_inkOnly = false;
    qreal m_turns = 0;
};

// A titled group of entries that folds: the header flips it, the arrow
// turns in 250 ms and the entries cross-fade in 220 ms.
class SidebarSectionView : public QWidget
{
    Q_OBJECT
public:
    SidebarSectionView(const QString &title, bool expanded, QWidget *parent = nullptr);

    void addEntry(QWidget *entry);
    bool isExpanded() const { return m_expanded; }
    void toggle();
    QString title() const { return m_title; }
    QAbstractButton *header() const;

signals:
    void expandedChanged(bool expanded);

private:
    class Header;
    QString m_title;
    bool m_expanded = true;
    Header *m_header = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_entries = nullptr;
    QGraphicsOpacityEffect *m_fade = nullptr;
    QVariantAnimation *m_fadeAnimation = nullptr;
};

// One pinned workflow: its initial, its first word and a chevron.
class WorkflowListRow : public PaintedTextButton
{
    Q_OBJECT
public:
    explicit WorkflowListRow(const ActiveWorkflow &workflow, QWidget *parent = nullptr);

    QString initial() const { return m_initial; }
    QString shortName() const { return m_shortName; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_initial;
    QString m_shortName;
};

// The Master Admin's workflow group: the list and the chat, then the pinned
// workflows under "WORKFLOWS". Starts collapsed; opens by itself while the
// list or the chat is the open page.
class WorkflowAgentExpandable : public QWidget
{
    Q_OBJECT
public:
    WorkflowAgentExpandable(const SidebarEntry &group, AccountController *account, bool expanded,
                            QWidget *parent = nullptr);

    void setRouteKey(const QString &routeKey);
    bool isExpanded() const { return m_expanded; }
    void toggle();

    SidebarItem *header() const { return m_header; }
    QList<SidebarItem *> children() const { return m_children; }
    QList<WorkflowListRow *> rows() const;
    bool showsDivider() const;

signals:
    void expandedChanged(bool expanded);
    void entryChosen(const SidebarEntry &entry);
    void workflowChosen(const ActiveWorkflow &workflow);

private:
    void rebuildRows();
    void applyExpanded(bool animate);
    void updateHeader();

    SidebarEntry m_group;
    QPointer<AccountController> m_account;
    bool m_expanded = false;
    QString m_routeKey;
    SidebarItem *m_header = nullptr;
    QWidget *m_body = nullptr;
    QList<SidebarItem *> m_children;
    QWidget *m_divider = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QGraphicsOpacityEffect *m_fade = nullptr;
    QVariantAnimation *m_arrowAnimation = nullptr;
    qreal m_progress = 0; // 0 folded, 1 open
};

class DesktopSidebar : public QWidget
{
    Q_OBJECT
public:
    explicit DesktopSidebar(QWidget *parent = nullptr);
    ~DesktopSidebar() override;

    // The route key of the page entry last opened; empty when none is active.
    platform::RxString routeKey;

    // Sets the route key and replaces the page stack with `page`.
    void pushWidget(const QString &key, QWidget *page, const QString &title);
    // Empties the route key and the page stack, then selects the tab when the
    // role's tab list holds it (the index stays otherwise).
    void navigateToTab(const QString &tabKey);
    void clearRoute() { routeKey.set({}); }
    // Runs what a click on the entry does.
    void open(const SidebarEntry &entry);
    void openWorkflow(const ActiveWorkflow &workflow);

    // The entry widgets in order (the workflow group by its header).
    QList<SidebarItem *> items() const;
    // The first (or n-th) entry with that label; nullptr when none.
    SidebarItem *item(const QString &label, int occurrence = 0) const;
    QList<SidebarSectionView *> sections() const;
    WorkflowAgentExpandable *workflowGroup() const { return m_workflowGroup; }

    static constexpr int kWidth = 220;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    void refreshHighlights();
    QString currentTabKey() const;

    QPointer<AccessController> m_access;
    QPointer<BottomNavController> m_bottomNav;
    QPointer<AccountController> m_account;
    QVBoxLayout *m_column = nullptr;
    QList<std::pair<SidebarEntry, SidebarItem *>> m_items;
    QList<SidebarSectionView *> m_sections;
    WorkflowAgentExpandable *m_workflowGroup = nullptr;
    // Fold states survive a rebuild for another role.
    QHash<QString, bool> m_expanded;
    bool m_workflowExpanded = false;
};
