#pragma once

// The small-screen brain: the "/brain" page with its six tabs over the
// shared brain controller and the floating save button.

#include "platform/rx/rx.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class BrainController;
class QPushButton;
class QVBoxLayout;
class AppSmartRefresh;

class BrainScreen : public QWidget
{
    Q_OBJECT
public:
    static const QStringList &tabLabels();
    explicit BrainScreen(QWidget *parent = nullptr);
    int currentTab() const { return m_tab; }
    void showTab(int index);
    QPushButton *saveButton() const { return m_save; }
    // The lead plan tab's pull-to-refresh list (none on other tabs).
    AppSmartRefresh *leadPlanList() const { return m_tab == 5 ? m_refresh : nullptr; }
    // The body of a tab once it has been shown (a tab not shown yet has none).
    QWidget *tabBody(int index) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeSave();
    void showSaving(bool saving);
    void loadSettledTab(int index);
    QWidget *buildTab(int index);
    BrainController *m_brain;
    class SwipeTabView *m_body; // one holder per tab; a tab is built into its holder when first shown
    // Each tab is made when first shown and kept, with its scroll place and
    // the field the user was in, while another tab is shown.
    QList<QPointer<QWidget>> m_bodies;
    QList<QPointer<QWidget>> m_focused;
    // The field to give the focus back to once its tab slides into view.
    QPointer<QWidget> m_pendingFocus;
    platform::Rx<int> m_tabIndex{0};
    class AppTabBarCommonWidget *m_tabs;
    QPushButton *m_save;
    QWidget *m_saving;
    AppSmartRefresh *m_refresh = nullptr;
    int m_tab = -1;
};
