#pragma once

// The desktop task filter drawer: the controller's filter inputs in the
// filter-drawer kit's rows; "Apply" closes the drawer and applies, "Clear
// All" empties the inputs.

#include <QCoro/QCoroTask>
#include <QWidget>

class TaskController;

class TaskFilterBody : public QWidget
{
    Q_OBJECT
public:
    explicit TaskFilterBody(QWidget *parent = nullptr);
    void apply();
    void clear();

private:
    void build();
    TaskController *m_ctrl = nullptr;
    QWidget *m_rows = nullptr;
};

QCoro::Task<void> showTaskFilterDrawerDesktop(QWidget *context);
