#pragma once

// The filter drawer of the desktop business page: every row edits the
// filter inputs of BusinessController directly; "Apply" closes the drawer
// and applies them, "Clear All" clears them, reloads and stays open.

#include <QCoro/QCoroTask>
#include <QWidget>

class BusinessController;
class QVBoxLayout;

class BusinessFilterBody : public QWidget
{
    Q_OBJECT
public:
    explicit BusinessFilterBody(QWidget *parent = nullptr);

    QCoro::Task<void> apply();
    QCoro::Task<void> clear();

private:
    void buildRows();

    BusinessController &m_ctrl;
    QVBoxLayout *m_rows = nullptr;
};

QCoro::Task<void> showBusinessFilterDrawerDesktop(QWidget *context);
