#pragma once

// The desktop partner filter drawer: the six filters of PartnersController,
// edited in place, so the drawer and the small-screen sheet always show the
// same values.

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class PartnersController;
class QVBoxLayout;

class PartnerFilterBody : public QWidget
{
    Q_OBJECT
public:
    explicit PartnerFilterBody(QWidget *parent = nullptr);

private:
    void buildRows();
    QCoro::Task<void> apply();
    void clear();

    PartnersController &m_ctrl;
    QVBoxLayout *m_rows = nullptr;
    QPointer<QWidget> m_countryRow;
};

// Opens the drawer and completes when it closes.
QCoro::Task<void> showPartnerFilterDrawerDesktop(QWidget *context);
