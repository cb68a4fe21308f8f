#pragma once

// The small-screen gallery of "/workflow-template": five category tabs
// (All, Deals, Contacts, Leads, Outreach) sharing one search; a card opens
// the preview sheet.

#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/workflows/templates/workflow_template_model.h"
#include "platform/rx/rx.h"

#include <QWidget>

#include <optional>

class AppTabBarCommonWidget;
class SwipeTabView;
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
    // Shows the cards that match the search, kept by template.
    void refresh();

    QString m_category;
    WorkflowTemplateController &m_ctrl;
    QVBoxLayout *m_list = nullptr;
    QWidget *m_empty = nullptr;
    // The catalogue is fixed: a template's id names all its card shows.
    struct ShownTemplate {
        WorkflowTemplateModel model;
        bool operator==(const ShownTemplate &other) const { return model.id == other.model.id; }
    };
    std::optional<KeyedRows<QString, ShownTemplate>> m_cards;
    FloatingHeader *m_searchHeader = nullptr;
};

class WorkflowTemplateScreen : public QWidget
{
    Q_OBJECT
public:
    explicit WorkflowTemplateScreen(QWidget *parent = nullptr);
    void showTab(int index);

private:
    // The tab shown: the tab row and the swiped views follow it both ways.
    platform::Rx<int> m_tab{0};
    SwipeTabView *m_views = nullptr;
    AppTabBarCommonWidget *m_tabRow = nullptr;
};
