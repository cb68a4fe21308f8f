#pragma once

// The small-screen gallery of "/workflow-template": five category tabs
// (All, Deals, Contacts, Leads, Outreach) sharing one search; a card opens
// the preview sheet.

#include <QWidget>

class AppTabBarCommonWidget;
class QStackedWidget;
class FloatingHeader;
class QVBoxLayout;
class WorkflowTemplateController;

// One tab: the search bar above the cards of its category that match the
// search (name, description or tags), or the empty state.
class WorkflowTemplatesTab : public QWidget
{
    Q_OBJECT
public:
    explicit WorkflowTemplatesTab(const QString &categoryKey, QWidget *parent = nullptr);

private:
    void rebuild();

    QString m_category;
    WorkflowTemplateController &m_ctrl;
    QVBoxLayout *m_list = nullptr;
    FloatingHeader *m_searchHeader = nullptr;
};

class WorkflowTemplateScreen : public QWidget
{
    Q_OBJECT
public:
    explicit WorkflowTemplateScreen(QWidget *parent = nullptr);
    void showTab(int index);

private:
    QStackedWidget *m_views = nullptr;
    AppTabBarCommonWidget *m_tabRow = nullptr;
};
