#pragma once

// The small-screen task list ("/tasks"): status tabs, search, the quick-add
// row, the applied-filter chips, the list of task cards and a selection
// mode with bulk delete. All state is in the shared TaskController.

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QWidget>

class DtLoadErrorPanel;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class TaskController;

// The time between `due` and `now` as the card shows it: "… ago" for a
// past due date, "in …" for a future one.
QString relativeDueText(const QDateTime &due, const QDateTime &now);

// The "‹" of a small task page's bar: a flat button that goes back.
QPushButton *taskBackButton(QWidget *parent);

class TaskListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TaskListModel(TaskController &controller, QObject *parent = nullptr);
    void reload();
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    qint64 taskIdAt(int row) const;

private:
    TaskController &m_controller;
    QList<qint64> m_ids;
};

class TaskScreen : public QWidget
{
    Q_OBJECT
public:
    static inline const QStringList kTabLabels{QStringLiteral("All"), QStringLiteral("Todo"),
                                               QStringLiteral("In-Progress"), QStringLiteral("Completed")};
    static inline const QStringList kTabValues{QStringLiteral("all"), QStringLiteral("to-do"),
                                               QStringLiteral("in_progress"), QStringLiteral("completed")};

    explicit TaskScreen(QWidget *parent = nullptr);

    void selectTab(int index);
    QCoro::Task<void> deleteSelected();
    TaskListModel *listModel() const { return m_model; }
    QLineEdit *quickAdd() const { return m_quickAdd; }
    QPushButton *quickAddConfirm() const { return m_confirm; }
    QPushButton *deleteButton() const { return m_delete; }
    QListView *list() const { return m_list; }
    // Shown in the list's place while a failed load left no task.
    DtLoadErrorPanel *loadErrorPanel() const { return m_failed; }

private:
    void refresh();

    TaskController *m_ctrl = nullptr;
    TaskListModel *m_model = nullptr;
    QList<QPushButton *> m_tabs;
    QWidget *m_tabBar = nullptr;
    QLineEdit *m_search = nullptr;
    QWidget *m_quickRow = nullptr;
    QLineEdit *m_quickAdd = nullptr;
    QPushButton *m_confirm = nullptr;
    QWidget *m_selectionBar = nullptr;
    QLabel *m_selectedCount = nullptr;
    QPushButton *m_delete = nullptr;
    QLabel *m_count = nullptr;
    QListView *m_list = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
};
