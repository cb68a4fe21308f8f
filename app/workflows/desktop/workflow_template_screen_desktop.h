#pragma once

// The desktop gallery "New Workflow": a search box, the five category tabs
// and a grid of the matching built-in templates; a card opens its preview.

#include <QList>
#include <QWidget>

#include <utility>

class QGridLayout;
class QLineEdit;
class QScrollArea;
class QHBoxLayout;

class WorkflowTemplateScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("WorkflowTemplateScreenDesktop");

    explicit WorkflowTemplateScreenDesktop(QWidget *parent = nullptr);
    void selectTab(int index);
    int selectedTab() const { return m_selectedTab; }
    QLineEdit *searchBox() const { return m_search; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    // The width of the grid's cells and gaps, inside the scroll area.
    int gridWidth() const;
    // Gives every card the height that belongs to its width.
    void fitCards();
    // The tabs are made once; a choice restyles them in place.
    void makeTabs();
    void showSelectedTab();

    int m_selectedTab = 0;
    QString m_query;
    int m_columns = 0;
    QLineEdit *m_search = nullptr;
    QHBoxLayout *m_tabs = nullptr;
    QList<std::pair<QWidget *, QWidget *>> m_tabButtons; // each tab's button and underline
    QScrollArea *m_scroll = nullptr;
    QGridLayout *m_grid = nullptr;
};
