#pragma once

// The applied-filter chips of the small-screen task list: a strip that
// scrolls sideways with one chip per applied filter, reading the filter's
// key, " : " and its label as the controller holds them ("Task Type : Call"),
// each with a close mark that removes that filter, and a "Clear All" pill at
// the end that clears the filter form and loads the first page again. It
// takes no room while no filter is applied.

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class AppFilterChip;
class QPushButton;
class QScrollArea;
class TaskController;

class TaskFilterChipsRow : public QWidget
{
    Q_OBJECT
public:
    explicit TaskFilterChipsRow(TaskController &controller, QWidget *parent = nullptr);

    QList<AppFilterChip *> chips() const { return m_chips; }
    QPushButton *clearAllButton() const { return m_clearAll; }

private:
    void rebuild();

    QPointer<TaskController> m_ctrl;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_strip = nullptr;
    QPushButton *m_clearAll = nullptr;
    QList<AppFilterChip *> m_chips;
    QStringList m_chipKeys; // the filter each chip stands for
};
