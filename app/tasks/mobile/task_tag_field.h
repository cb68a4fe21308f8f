#pragma once

// The tag input of the small-screen task pages: the chips of the chosen
// names, the "Search tags" input and, below it, the suggestion list of the
// controller's filtered task tags. The add page binds it to the form's tags,
// the filter sheet to the tag filter's own. A suggestion is added once. On
// the add page a typed name no tag has is offered as a last "Create" row,
// which makes the tag on the backend before it is added (so the save sends
// its id); the filter sheet offers none.

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLineEdit;
class QScrollArea;
class QToolButton;
class TaskController;

namespace task_pages {
// Takes every item out of the holder's layout; their widgets are hidden at
// once and deleted later (a row may be the sender of the click that
// rebuilds them).
void clearRows(QWidget *holder);
}

class TaskTagField : public QWidget
{
    Q_OBJECT
public:
    // `onChosen` runs after a pick or a chip's removal (not on typing).
    TaskTagField(TaskController &ctrl, platform::RxString &search, platform::RxList<QString> &selected,
                 int panelHeight, std::function<void()> onChosen = {}, QWidget *parent = nullptr);

    QLineEdit *input() const { return m_input; }
    QToolButton *toggleButton() const { return m_toggle; }
    QScrollArea *panel() const { return m_panel; }
    // The rows of the suggestion list, one per filtered tag.
    QList<QAbstractButton *> suggestionRows() const;
    QList<QAbstractButton *> chips() const { return m_chipButtons; }
    void pick(const QString &name);
    // Offers the "Create" row for a typed name no tag has.
    void setCreatesTags(bool creates);
    // The "Create" row while one is offered, else null.
    QAbstractButton *createRow() const { return m_createRow; }
    // Makes the tag `name` (unless one has it) and picks it; a failure is told.
    QCoro::Task<void> createAndPick(QString name);

private:
    void rebuildChips();
    void rebuildPanel();

    TaskController &m_ctrl;
    platform::RxString &m_search;
    platform::RxList<QString> &m_selected;
    std::function<void()> m_onChosen;
    QWidget *m_chips = nullptr;
    QLineEdit *m_input = nullptr;
    QToolButton *m_toggle = nullptr;
    QScrollArea *m_panel = nullptr;
    QWidget *m_rows = nullptr;
    QList<QAbstractButton *> m_rowButtons;
    QList<QAbstractButton *> m_chipButtons;
    QAbstractButton *m_createRow = nullptr;
    bool m_createsTags = false;
    bool m_creating = false;
};
