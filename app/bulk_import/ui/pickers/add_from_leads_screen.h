#pragma once

// "/add-from-leads": the leads to hand to an outreach flow, searched as the
// user types, added one at a time or as a selection.

#include <QWidget>

class AddFromLeadsController;
class PersonListView;
class QLineEdit;

class AddFromLeadsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AddFromLeadsScreen(QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    PersonListView *list() const { return m_list; }

private:
    void rebuildList();
    void refreshStates();

    AddFromLeadsController *m_ctrl = nullptr;
    QLineEdit *m_search = nullptr;
    PersonListView *m_list = nullptr;
};
